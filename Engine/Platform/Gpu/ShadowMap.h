#pragma once
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Camera;
}

namespace Engine::Platform {

class GlProgram;

// The sun's depth from one cascade fitted round what the camera sees of the yard. Receivers
// compare against it with hardware filtering (sampler2DShadow), four taps per fragment.
class ShadowMap {
public:
    explicit ShadowMap(int size = 1024);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Fits the light's box to the camera's view up to `reach` units away and binds the map for
    // drawing casters (viewport, depth cleared, caster program in use).
    void Begin(const Camera& camera, const glm::vec3& lightDirection, float reach);
    // Draws one caster; Begin must have run.
    void SetModel(const glm::mat4& model) const;
    // Back to the previous framebuffer.
    void End(int previousFramebuffer) const;

    const glm::mat4& LightViewProjection() const { return lightViewProjection_; }
    unsigned Texture() const { return texture_; }
    int Size() const { return size_; }

private:
    int size_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    std::unique_ptr<GlProgram> program_;
    int uModel_ = -1;
    int uLightViewProjection_ = -1;
    glm::mat4 lightViewProjection_{1.0f};
};

}  // namespace Engine::Platform
