/*
 * Directs scene drawing into multisampled renderbuffers and then resolves them into framebuffer 0.
 * Begin chooses the target and Resolve finishes the pass; active_ links the two, so Resolve does
 * nothing when Begin chose the window. The buffers are kept between frames and rebuilt when the
 * requested size changes.
 */
#include "Engine/Platform/Gpu/SceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "Engine/Core/Log.h"

namespace Engine::Platform {

SceneTarget::SceneTarget(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A limit below 2 counts as no multisampling. Otherwise the request is capped: 4 wanted with a
    // limit of 2 gives 2.
    samples_ = most >= 2 ? std::min(samples, static_cast<int>(most)) : 0;
    if (samples_ == 0) Log::Info("The driver offers no multisampling: drawing without it");
}

SceneTarget::~SceneTarget() { Release(); }

void SceneTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    // Clearing the size makes the next multisampled Begin build the buffers again.
    size_ = {0, 0};
}

unsigned SceneTarget::Begin(glm::ivec2 size, bool multisampling) {
    // An empty size, as a minimised window may have, goes to the window path, so no zero-sized
    // storage is requested.
    active_ = multisampling && samples_ > 0 && size.x > 0 && size.y > 0;
    if (!active_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 0;
    }
    if (size != size_) {
        Release();
        size_ = size;
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Info("The driver cannot draw " + std::to_string(samples_) + " samples per pixel: drawing without multisampling");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            // Zero samples turns multisampling off for this object's lifetime, so later calls
            // neither retry nor log again.
            samples_ = 0;
            active_ = false;
            return 0;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return framebuffer_;
}

void SceneTarget::Resolve() {
    if (!active_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination rectangles are the same size, as a multisample resolve requires. Only
    // colour is copied, so the window's depth buffer learns nothing of the scene.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    active_ = false;
}

}  // namespace Engine::Platform
