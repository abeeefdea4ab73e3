#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Rect.h"
#include "Engine/Render/RenderTexture.h"

namespace Engine {

// A view of the scene. It looks along its object's forward (+Z) with +Y up. Screen points are
// in pixels from the bottom-left of the target (the screen, or targetTexture when set);
// viewport points are 0..1 over the camera's viewport rect. In both, z is the distance in front
// of the camera along its forward axis.
//
// Matrices follow the OpenGL conventions the presenter uses: GetViewMatrix maps the world into
// a camera space looking down -Z, GetProjectionMatrix into clip space with depth -1..1.
class Camera : public Component {
public:
    enum class Projection { Perspective, Orthographic };
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    static constexpr const char* kMainCameraTag = "MainCamera";

    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;       // vertical, degrees
    float orthographicSize = 5.0f;   // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport on the target, 0..1
    float depth = 0.0f;                  // lower draws first
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    Ref<RenderTexture> targetTexture;

    bool IsOrthographic() const { return projection == Projection::Orthographic; }
    bool IsLayerVisible(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0; }

    // The viewport on the target in pixels, and its aspect ratio (width / height).
    Rect GetPixelRect() const;
    float GetAspect() const;

    glm::mat4 GetViewMatrix() const;
    glm::mat4 GetProjectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // Rays start on the near plane.
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // The screen size used for cameras without a target texture; the presenter or input sets it.
    static void SetScreenSize(int width, int height);
    static glm::ivec2 GetScreenSize();

    // The first active and enabled camera tagged "MainCamera", or null.
    static Camera* GetMain();
    // Active and enabled cameras, by depth (ties in enabling order).
    static std::vector<Camera*> GetAllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The camera-space point (looking down +Z) for a viewport point.
    glm::vec3 ViewportToCameraSpace(const glm::vec3& viewport) const;
};

}  // namespace Engine
