#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class RenderTexture;
class Runtime;
class Scene;
}  // namespace Engine

// The 64-bit hash of the game state a replay must reproduce: the saved store, the current level
// and phase, the money, the world transforms of every active scene object (quantised to 1e-4)
// and the texels of the tool canvases. Two runs that agree on it played the same game.
class StateHash {
public:
    static constexpr double kTransformStep = 1e-4;

    static std::uint64_t Compute(Engine::Runtime& runtime);

    // The canvases the tools of a scene paint into, named by what they hold, in a fixed order:
    // the brushes' paint and stencil, the lawn's cut mask, the laid tiles (floor, walls, the whole
    // pool once confirmed) and the fluid's colour. A canvas not made yet is null.
    static std::vector<std::pair<std::string, const Engine::RenderTexture*>> ToolCanvases(Engine::Scene& scene);
};
