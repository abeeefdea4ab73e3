/*
 * Draws a frame in layers: the cameras' meshes go into the scene target, which is resolved, then
 * come the UI and the debug overlay. The passes share one texture cache and one batch, and the
 * caches are pruned before anything is drawn.
 */
#include "Engine/Platform/Presenter.h"

#include <epoxy/gl.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Platform/Gpu/DebugOverlay.h"
#include "Engine/Platform/Gpu/MeshCache.h"
#include "Engine/Platform/Gpu/MeshPass.h"
#include "Engine/Platform/Gpu/QuadBatch.h"
#include "Engine/Platform/Gpu/SceneTarget.h"
#include "Engine/Platform/Gpu/TextureCache.h"
#include "Engine/Platform/Gpu/UIPass.h"
#include "Engine/Render/Camera.h"

namespace Engine::Platform {

// The passes take references to the caches and the batch, so the class must declare those first:
// members are initialised in declaration order.
Presenter::Presenter()
    : textures_(std::make_unique<TextureCache>()),
      meshes_(std::make_unique<MeshCache>()),
      batch_(std::make_unique<QuadBatch>()),
      meshPass_(std::make_unique<MeshPass>(*textures_, *meshes_, *batch_)),
      sceneTarget_(std::make_unique<SceneTarget>()),
      uiPass_(std::make_unique<UIPass>(*textures_, *batch_)),
      overlay_(std::make_unique<DebugOverlay>(*textures_, *batch_)) {}

// Defined here because unique_ptr needs complete types to delete its objects.
Presenter::~Presenter() = default;

void Presenter::SetFeatures(const RenderFeatures& features) {
    features_ = features;
    meshPass_->SetFeatures(features);
}

bool Presenter::Multisamples(Runtime& runtime) const {
    // The lowest quality level (a weak phone) draws without multisampling.
    return features_.multisampling && runtime.GetService<DeviceInfo>().GetQualityLevel() >= 1;
}

int Presenter::GetSamples(Runtime& runtime) const { return Multisamples(runtime) ? sceneTarget_->Samples() : 0; }

void Presenter::HandleEvent(const SDL_Event& event) { overlay_->HandleEvent(event); }

void Presenter::Render(Runtime& runtime, glm::ivec2 drawableSize) {
    const auto now = std::chrono::steady_clock::now();
    // The first frame has no predecessor to measure from.
    if (lastFrame_.time_since_epoch().count() != 0) {
        // Smoothed, so the overlay's number can be read.
        const double seconds = std::chrono::duration<double>(now - lastFrame_).count();
        // An average of 0.016 s and a new frame of 0.050 s give 0.0144 + 0.005 = 0.0194 s.
        frameSeconds_ = frameSeconds_ == 0.0 ? seconds : frameSeconds_ * 0.9 + seconds * 0.1;
    }
    lastFrame_ = now;
    textures_->Prune();
    meshes_->Prune();

    Camera::SetScreenSize(drawableSize.x, drawableSize.y);
    const unsigned framebuffer = sceneTarget_->Begin(drawableSize, Multisamples(runtime));
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    // glClear obeys the scissor box and the depth mask, so leftovers from an earlier pass would
    // leave parts of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : Camera::GetAllCameras()) {
        // Cameras drawing into textures belong to the render-texture passes, not the screen.
        if (camera->targetTexture.IsAlive()) continue;
        meshPass_->Draw(runtime, *camera, drawableSize, framebuffer);
    }
    // The UI comes after the resolve, so it lies on top of the finished scene.
    sceneTarget_->Resolve();
    uiPass_->Draw(runtime, drawableSize);
    overlay_->Draw(runtime, drawableSize, frameSeconds_);
}

}  // namespace Engine::Platform
