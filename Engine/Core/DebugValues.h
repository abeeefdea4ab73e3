#pragma once
#include <map>
#include <string>

namespace Engine {

// Named values the game publishes for the debug overlay ("Level", "Phase", ...), so the overlay
// can show game state without knowing game classes. Main thread only; shown in name order.
class DebugValues {
public:
    static void Set(const std::string& name, std::string value);
    static void Remove(const std::string& name);
    static void Clear();
    // Empty when the name was never set.
    static std::string Get(const std::string& name);
    static const std::map<std::string, std::string>& All();
};

}  // namespace Engine
