/*
 * Checks the camera's conversions between world, viewport and screen space, and how cameras are
 * found, sorted and sized. The parameterised test sends one world point through several routes
 * that must agree: to the screen and back, along the ray of its pixel, and through the view and
 * projection matrices. The remaining tests use views simple enough to work out by hand. The screen
 * size is set on the Camera class rather than on an instance, so tests that depend on it set it
 * first.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

struct CameraCase {
    const char* name;
    Camera::Projection projection;
    glm::vec3 position;
    glm::quat rotation;
    Rect viewport;
    glm::vec3 world;
};
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class CameraConversions : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<CameraCase> {
protected:
    Camera* Make(const CameraCase& c) {
        Camera::SetScreenSize(800, 600);
        SceneObject* o = SceneObject::Create("Camera");
        o->GetTransform()->SetPosition(c.position);
        o->GetTransform()->SetRotation(c.rotation);
        auto* cam = o->AddComponent<Camera>();
        cam->projection = c.projection;
        cam->rect = c.viewport;
        return cam;
    }
};

void ExpectVectorNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) { EXPECT_NEAR(glm::length(a - b), 0.0f, eps) << a.x << "," << a.y << "," << a.z; }

TEST_P(CameraConversions, RoundTripsAndAgreesWithTheMatrices) {
    const CameraCase& c = GetParam();
    Camera* cam = Make(c);
    // The z of the result carries the depth, without which the point could not be recovered from a
    // pixel.
    const glm::vec3 screen = cam->WorldToScreenPoint(c.world);
    ExpectVectorNear(cam->ScreenToWorldPoint(screen), c.world);
    // The ray through that pixel passes through the point.
    const Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    const glm::vec3 toPoint = c.world - ray.origin;
    // Projects the point onto the ray and expects to get the point back; this relies on the
    // direction having unit length.
    ExpectVectorNear(ray.origin + ray.direction * glm::dot(toPoint, ray.direction), c.world);
    // The matrices the presenter uses land on the same viewport point.
    const glm::vec4 clip = cam->GetProjectionMatrix() * cam->GetViewMatrix() * glm::vec4(c.world, 1.0f);
    const glm::vec3 vp = cam->WorldToViewportPoint(c.world);
    // Dividing by w gives -1..1, and halving and adding 0.5 maps that to the viewport's 0..1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, vp.x, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, vp.y, 1e-4f);
    // A positive w means the point is in front of a perspective camera, so the division above did
    // not mirror it.
    EXPECT_GT(clip.w, 0.0f);
}

// The quaternion constructor takes w first, so this is the identity.
const glm::quat kNone(1, 0, 0, 0);
// A positive turn about x tips the forward axis +z towards -y.
const glm::quat kDown = glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0));
const CameraCase kCameraCases[] = {
    {"PerspectiveAhead", Camera::Projection::Perspective, {0, 0, 0}, kNone, {0, 0, 1, 1}, {1, 2, 10}},
    {"PerspectiveLookingDown", Camera::Projection::Perspective, {0, 8, -6}, kDown, {0, 0, 1, 1}, {0.5f, 0, 0.3f}},
    {"PerspectiveHalfViewport", Camera::Projection::Perspective, {2, 1, -3}, kNone, {0.5f, 0, 0.5f, 1}, {2.5f, 1.2f, 4}},
    {"Orthographic", Camera::Projection::Orthographic, {0, 0, -10}, kNone, {0, 0, 1, 1}, {3, -2, 5}},
};
INSTANTIATE_TEST_SUITE_P(Render, CameraConversions, ::testing::ValuesIn(kCameraCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Cameras : public TestSupport::RuntimeFixture {};

TEST_F(Cameras, CentreAndEdgesOfTheView) {
    Camera::SetScreenSize(800, 600);
    auto* cam = SceneObject::Create("Cam")->AddComponent<Camera>();
    cam->fieldOfView = 90.0f;
    ExpectVectorNear(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    // With a 90 degree vertical view the top edge sits at y = z.
    ExpectVectorNear(cam->WorldToViewportPoint({0, 10, 10}), {0.5f, 1.0f, 10});
    ExpectVectorNear(cam->WorldToScreenPoint({0, 0, 5}), {400, 300, 5});
    const Ray r = cam->ScreenPointToRay({400, 300});
    ExpectVectorNear(r.direction, {0, 0, 1});
    // Rays start on the near plane, not at the camera's position.
    EXPECT_NEAR(r.origin.z, cam->nearClipPlane, 1e-5f);
    cam->projection = Camera::Projection::Orthographic;
    cam->orthographicSize = 3.0f;
    // The orthographic size is half the view's height. Half the width is 3 * 800 / 600 = 4, so the
    // top right corner is (4, 3).
    ExpectVectorNear(cam->ViewportToWorldPoint({1, 1, 2}), {4, 3, 2});
    // Orthographic rays are parallel, so even the corner looks straight ahead.
    ExpectVectorNear(cam->ViewportPointToRay({0, 0}).direction, {0, 0, 1});
}

// Two enabled cameras exist before the tag is set, yet neither is the main one. Disabling a camera
// removes it from both the main lookup and the list, which runs from the lowest depth up.
TEST_F(Cameras, MainIsTheTaggedEnabledOneAndAllSortByDepth) {
    auto* a = SceneObject::Create("A")->AddComponent<Camera>();
    a->depth = 2;
    SceneObject* bo = SceneObject::Create("B");
    auto* b = bo->AddComponent<Camera>();
    b->depth = -1;
    EXPECT_EQ(Camera::GetMain(), nullptr);
    bo->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::GetMain(), b);
    EXPECT_EQ(Camera::GetAllCameras(), (std::vector<Camera*>{b, a}));
    b->SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    EXPECT_EQ(Camera::GetAllCameras(), (std::vector<Camera*>{a}));
    a->cullingMask = 1u << 4;
    EXPECT_TRUE(a->IsLayerVisible(4));
    EXPECT_FALSE(a->IsLayerVisible(0));
}

TEST_F(Cameras, TargetTextureSetsThePixelRect) {
    RenderTexture target(256, 128);
    auto* cam = SceneObject::Create("Cam")->AddComponent<Camera>();
    cam->targetTexture = &target;
    cam->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    // The rectangle is a fraction of the texture, not of the screen: half of 256 x 128 is 128 x
    // 64, starting at (128, 64), which gives an aspect of 2.
    EXPECT_EQ(cam->GetPixelRect(), Rect(128, 64, 128, 64));
    EXPECT_FLOAT_EQ(cam->GetAspect(), 2.0f);
}

}  // namespace
