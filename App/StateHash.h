#pragma once
#include <cstdint>

namespace Engine {
class Runtime;
}

namespace App {

// The 64-bit hash of the game state a replay must reproduce: the saved store, the current level
// and phase, the money, the world transforms of every active scene object (quantised to 1e-4)
// and the texels of the tool canvases. Two runs that agree on it played the same game.
class StateHash {
public:
    static constexpr double kTransformStep = 1e-4;

    static std::uint64_t Compute(Engine::Runtime& runtime);
};

}  // namespace App
