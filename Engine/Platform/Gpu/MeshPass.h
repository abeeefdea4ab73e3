#pragma once
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Platform/Gpu/MeshCache.h"
#include "Engine/Render/Material.h"

namespace Engine {
class Camera;
class LineRenderer;
class MeshRenderer;
class ParticleSystemRenderer;
class Renderer;
class Runtime;
class SpriteRenderer;
class TextMesh;
}  // namespace Engine

namespace Engine::Platform {

class GlProgram;
class QuadBatch;
class TextureCache;

// Draws what one camera sees: mesh renderers with the lit, unlit and toon programs, then line,
// sprite, 3D text and particle renderers (camera-facing quads or mesh instances). Opaque renderers go first (front to back),
// transparent ones (render queue 2500 and up) after them, back to front; renderers of the same
// queue keep their sorting order.
class MeshPass {
public:
    MeshPass(TextureCache& textures, MeshCache& meshes, QuadBatch& batch);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Clears the camera's viewport as its clear flags say and draws the scene into it.
    void Draw(Runtime& runtime, const Camera& camera, glm::ivec2 drawableSize);

    std::size_t DrawnRenderers() const { return drawn_; }

private:
    struct Item;
    std::vector<Item> Collect(Runtime& runtime, const Camera& camera) const;
    void DrawMesh(const MeshRenderer& renderer);
    // Binds one material's colour, textures and shading to the mesh program.
    void BindMaterial(const Material* material);
    void DrawSubMeshes(const MeshCache::GpuMesh& gpu, const std::vector<Ref<Material>>& materials, const glm::mat4& model);
    void DrawParticles(const ParticleSystemRenderer& renderer, const Camera& camera);
    void DrawLine(const LineRenderer& renderer, const Camera& camera);
    void DrawSprite(const SpriteRenderer& renderer);
    void DrawText(const TextMesh& renderer, Runtime& runtime);
    void SetLight(Runtime& runtime);

    TextureCache& textures_;
    MeshCache& meshes_;
    QuadBatch& batch_;
    std::unique_ptr<GlProgram> program_;
    glm::mat4 viewProjection_{1.0f};
    std::size_t drawn_ = 0;
};

}  // namespace Engine::Platform
