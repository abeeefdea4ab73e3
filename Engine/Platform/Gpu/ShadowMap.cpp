/*
 * Renders scene depth from the light's side into a square depth texture and keeps the matrix that
 * receivers need to look it up. Begin fits an orthographic box round the camera's view, sets the
 * GL state and puts the caster program in use; SetModel then precedes each caster's draw, and End
 * goes back to the caller's framebuffer. LightViewProjection and Texture describe the latest pass,
 * so they are read after Begin.
 */
#include "Engine/Platform/Gpu/ShadowMap.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

#include "Engine/Platform/Gpu/GlProgram.h"
#include "Engine/Platform/Gpu/MeshShaders.h"
#include "Engine/Render/Camera.h"

namespace Engine::Platform {

ShadowMap::ShadowMap(int size)
    : size_(size), program_(std::make_unique<GlProgram>(MeshShaders::ShadowVertex(), MeshShaders::ShadowFragment(), "shadow")) {
    uModel_ = program_->Uniform("uModel");
    uLightViewProjection_ = program_->Uniform("uLightViewProjection");
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what sampler2DShadow needs: a lookup gives 1 where the receiver's depth
    // is at most the stored one, meaning lit. With linear filtering the results of neighbouring
    // texels are blended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    // The current framebuffer is remembered and bound again below, so creating a map does not
    // redirect drawing already set up.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off for this
    // framebuffer.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::Begin(const Camera& camera, const glm::vec3& lightDirection, float reach) {
    // The camera's frustum up to `reach`, as eight world points.
    const glm::mat4 inverse = glm::inverse(camera.GetProjectionMatrix() * camera.GetViewMatrix());
    // A reach beyond the camera's far plane adds nothing, so the smaller of the two counts.
    const float farDepth = std::min(reach, camera.farClipPlane);
    glm::vec3 corners[8];
    int i = 0;
    for (float z : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float x : {-1.0f, 1.0f}) {
                const glm::vec4 p = inverse * glm::vec4(x, y, z, 1.0f);
                corners[i++] = glm::vec3(p) / p.w;
            }
        }
    }
    // Pull the far corners in to `reach` along their rays from the near ones.
    for (int k = 0; k < 4; ++k) {
        // The loops above vary z slowest, so corners 0 to 3 are near, 4 to 7 are far, and k + 4
        // shares its ray with k. A ray 100 long with a limit of 40 is scaled by 0.4.
        const glm::vec3 ray = corners[k + 4] - corners[k];
        const float length = glm::length(ray);
        if (length > farDepth) corners[k + 4] = corners[k] + ray * (farDepth / length);
    }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c / 8.0f;
    const glm::vec3 dir = glm::normalize(lightDirection);
    // lookAt fails when up is parallel to the view direction, so a nearly vertical light takes the
    // z axis instead. The light direction itself must not be zero.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stands 100 units from the centre towards the light and looks down negative z. A
    // farthest corner at z -130 therefore puts the far plane at 150, with the near plane fixed at
    // 1.
    const glm::mat4 view = glm::lookAt(centre - dir * 100.0f, centre, up);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& c : corners) {
        const glm::vec3 p(view * glm::vec4(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Snapped to whole texels, so a moving camera does not make the edges crawl.
    const float texel = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(size_);
    // Rounding outwards keeps all corners inside the box. With a texel of 0.05, a low edge of 3.12
    // becomes 3.10 and a high edge of 3.12 becomes 3.15.
    lo = glm::floor(lo / texel) * texel;
    hi = glm::ceil(hi / texel) * texel;
    // Casters between the sun and the view (roofs behind the yard) count as well.
    lightViewProjection_ = glm::ortho(lo.x, hi.x, lo.y, hi.y, 1.0f, -lo.z + 20.0f) * view;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // With culling off, both sides of a surface cast, so open or single-sided meshes still leave a
    // shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so a surface does not fail the
    // comparison against itself.
    glPolygonOffset(1.5f, 2.0f);
    program_->Use();
    glUniformMatrix4fv(uLightViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
}

// Writes to whichever program is current, so no other program may be put in use between Begin and
// this call.
void ShadowMap::SetModel(const glm::mat4& model) const { glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model)); }

// Only the polygon offset and the framebuffer are put back. The viewport, culling, depth settings
// and program stay as Begin left them, and the caller sets its own.
void ShadowMap::End(int previousFramebuffer) const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
}

}  // namespace Engine::Platform
