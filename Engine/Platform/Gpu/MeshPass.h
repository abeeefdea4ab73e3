#pragma once
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Platform/Gpu/MeshCache.h"
#include "Engine/Platform/Gpu/RenderFeatures.h"
#include "Engine/Render/Material.h"

namespace Engine {
class Camera;
class Light;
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
class GrassPass;
class QuadBatch;
class ShadowMap;
class TextureCache;

// Draws what one camera sees: the sky gradient, mesh renderers with the lit, unlit, toon and
// water shading (lit by the sun, a sky/ground ambient and the sun's shadow map, fogged with
// distance), then line, sprite, 3D text and particle renderers (camera-facing quads or mesh
// instances). Opaque renderers go first (front to back), transparent ones (render queue 2500
// and up) after them, back to front; renderers of the same queue keep their sorting order.
// Renderers come from the list of enabled renderers, not from a walk of the scenes.
class MeshPass {
public:
    MeshPass(TextureCache& textures, MeshCache& meshes, QuadBatch& batch);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void SetFeatures(const RenderFeatures& features) { features_ = features; }
    const RenderFeatures& GetFeatures() const { return features_; }

    // Clears the camera's viewport as its clear flags say and draws the scene into it;
    // `framebuffer` is the one bound for the scene (the shadow pass returns to it).
    void Draw(Runtime& runtime, const Camera& camera, glm::ivec2 drawableSize, unsigned framebuffer = 0);

    std::size_t DrawnRenderers() const { return drawn_; }
    // Whether the last Draw rendered the sun's shadow map.
    bool DrewShadows() const { return drewShadows_; }
    const GrassPass& GetGrassPass() const { return *grassPass_; }

private:
    struct Item {
        const Renderer* renderer;
        int queue;
        float distance;
    };
    // Uniform locations of the mesh program, looked up once.
    struct Locations {
        int model, viewProjection, lightViewProjection, normalMatrix, mainST, detailST, color, detailMix, mode;
        int lightDirection, lightColor, skyAmbient, groundAmbient, cameraPosition, shadowStrength;
        int fogColor, fog, time, waterShallow, waterDeep, waterFloor, waterNormals, waveScale;
        int detailAlbedoMix, detailNormalScale;
    };
    struct SkyLocations {
        int inverseViewProjection, horizon, zenith, lightDirection, lightColor;
    };
    void Collect(const Camera& camera);
    void DrawShadows(const Camera& camera, const Light& sun, unsigned framebuffer);
    void DrawSky(const Camera& camera, const Light* sun);
    void DrawMesh(const MeshRenderer& renderer);
    // Binds one material's colour, textures and shading to the mesh program.
    void BindMaterial(const Material* material, const MeshRenderer* renderer);
    void DrawSubMeshes(const MeshCache::GpuMesh& gpu, const std::vector<Ref<Material>>& materials, const glm::mat4& model,
                       const MeshRenderer* renderer = nullptr);
    void DrawParticles(const ParticleSystemRenderer& renderer, const Camera& camera);
    void DrawLine(const LineRenderer& renderer, const Camera& camera);
    void DrawSprite(const SpriteRenderer& renderer);
    void DrawText(const TextMesh& renderer, Runtime& runtime);
    void SetLight(const Camera& camera, const Light* sun, float time);

    TextureCache& textures_;
    MeshCache& meshes_;
    QuadBatch& batch_;
    RenderFeatures features_;
    std::unique_ptr<GlProgram> program_;
    std::unique_ptr<GlProgram> skyProgram_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<GrassPass> grassPass_;
    Locations at_{};
    SkyLocations skyAt_{};
    unsigned skyVao_ = 0;
    std::vector<Item> items_;  // kept between frames, so a frame allocates nothing for it
    glm::mat4 viewProjection_{1.0f};
    std::size_t drawn_ = 0;
    bool drewShadows_ = false;
    bool receiveShadows_ = false;
};

}  // namespace Engine::Platform
