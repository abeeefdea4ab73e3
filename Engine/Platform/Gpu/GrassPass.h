#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class GrassRenderer;
}

namespace Engine::Platform {

class GlProgram;
class TextureCache;

// Draws a grass renderer's blades in one instanced draw: one blade strip, one per-instance
// buffer of blade roots uploaded when the renderer's positions change. The vertex stage maps
// each root into "_CutTexture" over "_PivotPosWS"/"_BoundSize", collapses blades where the mask
// is dark and bends them away from "_GrassBendingRT". Lawns outside the view are not drawn.
class GrassPass {
public:
    explicit GrassPass(TextureCache& textures);
    ~GrassPass();
    GrassPass(const GrassPass&) = delete;
    GrassPass& operator=(const GrassPass&) = delete;

    // Whether it drew (false when culled or empty). Leaves the mesh program unbound.
    bool Draw(const GrassRenderer& renderer, const glm::mat4& viewProjection, const glm::vec3& lightDirection, float time);

    // The program and the blade strip, for drawing the same blades another way (the benchmark
    // holds the instanced draw against one merged mesh). Attribute 0: blade corner, 1: root.
    unsigned ProgramId() const;
    static const float* BladeStrip(int& vertexCount);

    std::uint64_t InstanceUploads() const { return uploads_; }
    std::uint64_t Draws() const { return draws_; }

private:
    struct Entry {
        Ref<GrassRenderer> renderer;
        unsigned vao = 0, instances = 0;
        std::uint64_t version = 0;
        int count = 0;
    };
    Entry& Prepare(const GrassRenderer& renderer);

    TextureCache& textures_;
    std::unique_ptr<GlProgram> program_;
    unsigned bladeVbo_ = 0;
    std::map<ObjectId, Entry> entries_;
    int at_[12] = {};
    std::uint64_t uploads_ = 0;
    std::uint64_t draws_ = 0;
};

}  // namespace Engine::Platform
