/*
 * Checks how a weighted group of points becomes one bounding sphere, and how a camera is placed
 * and eased so that this sphere fits its view. The fixture sets up two points, an empty group and
 * a camera looking down, so the camera's height above the group is its framing distance. Tests add
 * members with weights and radii, then either ask for the sphere or the position directly, or step
 * the runtime and watch the camera move.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Cameras/CameraTargetGroup.h"
#include "Engine/Cameras/TargetGroupFraming.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Two points on the x axis and a camera looking straight down at them (steps of 0.1 s).
class TargetGroupFramingTest : public TestSupport::RuntimeFixture {
protected:
    // The distance limits are set far apart so that they do not decide the result, and a padding
    // of 1 adds no margin. The group starts without members; each test that needs them adds its
    // own.
    TargetGroupFramingTest() {
        group = SceneObject::Create("Group")->AddComponent<CameraTargetGroup>();
        a = Point("A", {-4.0f, 0.0f, 0.0f});
        b = Point("B", {4.0f, 0.0f, 0.0f});
        SceneObject* cam = SceneObject::Create("Framing Camera");
        cam->GetTransform()->SetPosition({0.0f, 50.0f, 0.0f});
        cam->GetTransform()->SetRotation(Rotation::Euler(90.0f, 0.0f, 0.0f));
        cam->AddComponent<VirtualCamera>()->fieldOfView = 60.0f;
        framing = cam->AddComponent<TargetGroupFraming>();
        framing->targetGroup = group;
        framing->minDistance = 1.0f;
        framing->maxDistance = 1000.0f;
        framing->padding = 1.0f;
    }
    static Transform* Point(const char* name, glm::vec3 p) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(p);
        return o->GetTransform();
    }
    glm::vec3 CameraAt() const { return framing->GetTransform()->GetPosition(); }

    CameraTargetGroup* group = nullptr;
    TargetGroupFraming* framing = nullptr;
    Transform* a = nullptr;
    Transform* b = nullptr;
};

TEST_F(TargetGroupFramingTest, TheWeightedSphereDrawsLightMembersTowardsTheCentreAndAllZeroGivesNoFraming) {
    // The expected sphere surrounds the box round the members. In the first row the box is 10 by 2
    // by 2, so the radius is half its diagonal, about 5.2. In the third row the weighted mean is
    // (-4 + 2) / 1.5 = -4/3, B moves halfway to it, to x = 4/3, and its radius becomes 0.5. The
    // box then runs from -5 to about 1.83, with its centre near -1.58.
    struct Case {
        float wa, wb;
        bool framed;
        float centreX, radius;
    } cases[] = {
        // Spheres of radius 1 at x = -4 and 4: the box round both.
        {1.0f, 1.0f, true, 0.0f, 0.5f * std::sqrt(10.0f * 10.0f + 2.0f * 2.0f + 2.0f * 2.0f)},
        {1.0f, 0.0f, true, -4.0f, 0.5f * std::sqrt(12.0f)},
        // B at half weight: its point halfway from the weighted mean (-4/3) to it, its radius halved.
        {1.0f, 0.5f, true, (-5.0f + (4.0f / 3.0f + 0.5f)) / 2.0f,
         0.5f * std::sqrt((5.0f + 4.0f / 3.0f + 0.5f) * (5.0f + 4.0f / 3.0f + 0.5f) + 8.0f)},
        {0.0f, 0.0f, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // The same group serves each row, so the members of the row before must go first.
        group->Targets.clear();
        group->AddMember(a, c.wa, 1.0f);
        group->AddMember(b, c.wb, 1.0f);
        // Marker values that no row expects, so an untouched output can be told from a computed
        // one.
        glm::vec3 centre(99.0f);
        float radius = 99.0f;
        ASSERT_EQ(group->ComputeFraming(centre, radius), c.framed) << c.wa << " " << c.wb;
        if (!c.framed) {
            EXPECT_EQ(centre, glm::vec3(99.0f)) << "nothing framed leaves the outputs alone";
            continue;
        }
        EXPECT_NEAR(centre.x, c.centreX, 1e-4f) << c.wa << " " << c.wb;
        EXPECT_NEAR(radius, c.radius, 1e-3f) << c.wa << " " << c.wb;
    }
}

TEST_F(TargetGroupFramingTest, TheCameraEasesOntoTheGroupAndKeepsItsLastFramingWhenEveryWeightIsZero) {
    group->AddMember(a, 1.0f, 1.0f);
    group->AddMember(b, 1.0f, 1.0f);
    Step();
    // The first framing is taken at once: a camera never starts from nowhere.
    const glm::vec3 first = CameraAt();
    EXPECT_NEAR(first.x, 0.0f, 1e-4f);
    EXPECT_GT(first.y, 5.0f);
    EXPECT_NEAR(first.z, 0.0f, 1e-3f);
    // A narrower group: the camera comes closer step by step, each step covering part of the way.
    b->SetPosition({-2.0f, 0.0f, 0.0f});
    Step();
    // The framed position is where the camera is heading, not where it is, so the distance between
    // the two measures how much easing is left.
    const glm::vec3 target = framing->GetFramedPosition();
    EXPECT_LT(target.y, first.y);
    float last = glm::distance(CameraAt(), target);
    EXPECT_GT(last, 0.0f) << "one step covers only part of the way";
    // The gap must shrink at each step without closing, which rules out both a jump and an
    // overshoot onto the target.
    for (int i = 0; i < 5; ++i) {
        Step();
        const float now = glm::distance(CameraAt(), framing->GetFramedPosition());
        EXPECT_LT(now, last);
        EXPECT_GT(now, 0.0f);
        last = now;
    }
    // Six seconds are enough for the easing to settle, which makes the position a fixed reference
    // for the check below.
    Step(60);
    EXPECT_NEAR(glm::distance(CameraAt(), framing->GetFramedPosition()), 0.0f, 1e-3f);
    const glm::vec3 settled = CameraAt();
    // The members stay and only their weights go. A weighted mean divides by the sum of the
    // weights, so using it here would give values that are not finite.
    for (auto& t : group->Targets) t.weight = 0.0f;
    Step(10);
    EXPECT_TRUE(std::isfinite(CameraAt().x) && std::isfinite(CameraAt().y) && std::isfinite(CameraAt().z));
    EXPECT_NEAR(glm::distance(CameraAt(), settled), 0.0f, 1e-4f) << "no weights: the last framing holds";
}

TEST_F(TargetGroupFramingTest, TheNarrowerViewAngleDecidesTheDistance) {
    framing->padding = 1.0f;
    // With an aspect of 2, the vertical angle of 60 degrees is the narrower one, and a sphere of
    // radius 2 fits at 2 / sin(30°) = 4. With an aspect of 0.5, the horizontal half angle is only
    // about 16 degrees, so the camera has to stand further off, at about 7.2 by the same formula.
    const glm::vec3 wide = framing->FramingPosition({0.0f, 0.0f, 0.0f}, 2.0f, 60.0f, 2.0f);
    const glm::vec3 tall = framing->FramingPosition({0.0f, 0.0f, 0.0f}, 2.0f, 60.0f, 0.5f);
    EXPECT_NEAR(wide.y, 2.0f / std::sin(glm::radians(30.0f)), 1e-3f);
    EXPECT_GT(tall.y, wide.y) << "a portrait screen's width is the narrower angle";
}

}  // namespace
