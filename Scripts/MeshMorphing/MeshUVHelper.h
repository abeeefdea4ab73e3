#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Mesh/Mesh.h"

// Texture coordinates of a dug mesh over a two-half texture: the authored layout is halved into
// the untouched ground half (u, v in 0..0.5); a dug vertex moves to u = 0.5 + 0.5 x progress.
class MeshUVHelper {
public:
    MeshUVHelper() = default;
    // The mesh must have texture coordinates (std::invalid_argument otherwise).
    explicit MeshUVHelper(Engine::Mesh* mesh);

    const std::vector<glm::vec2>& UV() const { return currentUV; }
    void SetUV(std::uint32_t uvIndex, float value) { currentUV[uvIndex].x = value; }
    void SetUVBasedOnProgress(std::uint32_t uvIndex, float progress) {
        if (progress > 0.0f) currentUV[uvIndex].x = 0.5f + 0.5f * progress;
    }
    void UpdateMesh();

private:
    Engine::Ref<Engine::Mesh> mesh;
    std::vector<glm::vec2> startUV;
    std::vector<glm::vec2> currentUV;
};
