/*
 * Converts points between world, viewport and screen, builds the view and projection matrices, and
 * keeps the list of enabled cameras. Screen points go through the pixel rect to the viewport, from
 * there through the lens settings to camera space, and through the transform to the world; the way
 * back mirrors these steps. The point conversions do their own arithmetic instead of using the
 * matrices, so a change to one projection formula has to be made in the others too. Cameras
 * without a target texture share one screen size.
 */
#include "Engine/Render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"

namespace Engine {
namespace {
// Until a window sets it, the screen the touches come from: world picks and UI picks agree.
glm::ivec2 g_screen{static_cast<int>(Input::kDefaultScreenSize.x), static_cast<int>(Input::kDefaultScreenSize.y)};
// A static inside a function is built on first use, so its construction does not depend on the
// order in which files are initialized. It holds bare pointers, so a camera must pass through
// OnDisable before it is destroyed.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

// Sizes are raised to at least 1, so a window reporting 0 by 0 does not lead to divisions by zero.
void Camera::SetScreenSize(int width, int height) { g_screen = {std::max(1, width), std::max(1, height)}; }
glm::ivec2 Camera::GetScreenSize() { return g_screen; }

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::GetMain() {
    for (Camera* c : Enabled()) {
        if (c->GetSceneObject()->CompareTag(kMainCameraTag)) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::GetAllCameras() {
    // Insertion keeps enabling order among equal depths (and avoids stable_sort's temporary
    // buffer, which the sanitizer build of the standard library reports falsely).
    std::vector<Camera*> out;
    for (Camera* c : Enabled()) {
        // upper_bound gives the place after all equal depths. Cameras enabled with depths 0, 1, 0
        // come out as first, third, second.
        auto at = std::upper_bound(out.begin(), out.end(), c, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        out.insert(at, c);
    }
    return out;
}

Rect Camera::GetPixelRect() const {
    const RenderTexture* target = targetTexture.Get();
    const glm::vec2 size = target != nullptr ? glm::vec2(target->GetWidth(), target->GetHeight()) : glm::vec2(g_screen);
    // The viewport rect is a fraction of the target: {0.5, 0, 0.5, 1} on 540 by 960 pixels gives
    // {270, 0, 270, 960}.
    return {rect.x * size.x, rect.y * size.y, rect.width * size.x, rect.height * size.y};
}

float Camera::GetAspect() const {
    const Rect r = GetPixelRect();
    // An empty rect gets aspect 1, which keeps the projection free of a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::GetViewMatrix() const {
    const Transform* t = GetTransform();
    // Rotation and position only: camera space ignores scale. Z is flipped so forward is -Z.
    const glm::mat4 camToWorld = glm::translate(glm::mat4(1.0f), t->GetPosition()) * glm::mat4_cast(t->GetRotation());
    // The flip stands on the left, so it acts after the world has been brought into camera space:
    // a point 5 units ahead ends at z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(camToWorld);
}

glm::mat4 Camera::GetProjectionMatrix() const {
    const float aspect = GetAspect();
    if (IsOrthographic()) {
        // The size is half the height, so width follows from the aspect: size 5 at 540 by 960
        // gives w = 5 * 0.5625 = 2.8125.
        const float h = orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform* t = GetTransform();
    // For a unit quaternion the conjugate is the inverse rotation. Scale is left out here as in
    // the view matrix.
    const glm::vec3 local = glm::conjugate(t->GetRotation()) * (world - t->GetPosition());
    const float z = local.z;
    glm::vec2 ndc;
    if (IsOrthographic()) {
        ndc = {local.x / (orthographicSize * GetAspect()), local.y / orthographicSize};
    } else {
        // This is half the view height at distance 1. With a 90 degree field and aspect 1 it is 1,
        // so a local point (1, 0, 2) gives ndc x = 0.5 and viewport x = 0.75.
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Points behind the camera mirror through it, as a projection does.
        const float zz = std::abs(z) > 1e-12f ? z : 1e-12f;
        ndc = {local.x / (zz * tanHalf * GetAspect()), local.y / (zz * tanHalf)};
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, z};
}

// Undoes the projection of WorldToViewportPoint, with v.z as the distance ahead. With the same 90
// degree lens, viewport x = 0.75 at z = 2 gives ndc 0.5 and x = 0.5 * 2 = 1. In perspective, z = 0
// puts every viewport point at the camera itself.
glm::vec3 Camera::ViewportToCameraSpace(const glm::vec3& v) const {
    const glm::vec2 ndc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f);
    if (IsOrthographic()) return {ndc.x * orthographicSize * GetAspect(), ndc.y * orthographicSize, v.z};
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    return {ndc.x * tanHalf * GetAspect() * v.z, ndc.y * tanHalf * v.z, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform* t = GetTransform();
    return t->GetPosition() + t->GetRotation() * ViewportToCameraSpace(viewport);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const Rect r = GetPixelRect();
    // An axis without extent yields 0 instead of a division by zero.
    return {r.width != 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const Rect r = GetPixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const Transform* t = GetTransform();
    const glm::vec3 nearPoint = ViewportToWorldPoint({viewport, nearClipPlane});
    if (IsOrthographic()) return Ray(nearPoint, t->Forward());
    // In perspective the direction runs from the camera through the near point, so the near plane
    // must not be at distance 0, where both points coincide. Orthographic rays are parallel and
    // take the forward axis instead.
    return Ray(nearPoint, nearPoint - t->GetPosition());
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // The depth of 0 is a filler: it passes through unchanged and is dropped, as the ray sets its
    // own start distance.
    const glm::vec3 v = ScreenToViewportPoint({screen, 0.0f});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace Engine
