/*
 * Keeps one process-wide map from name to text, created on first use. Setting a name again
 * replaces its text, and All returns a reference to the live map, so later changes show through
 * it.
 */
#include "Engine/Core/DebugValues.h"

namespace Engine {
namespace {

std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> values;
    return values;
}

}  // namespace

void DebugValues::Set(const std::string& name, std::string value) { Values()[name] = std::move(value); }
void DebugValues::Remove(const std::string& name) { Values().erase(name); }
void DebugValues::Clear() { Values().clear(); }

std::string DebugValues::Get(const std::string& name) {
    auto it = Values().find(name);
    return it == Values().end() ? std::string() : it->second;
}

const std::map<std::string, std::string>& DebugValues::All() { return Values(); }

}  // namespace Engine
