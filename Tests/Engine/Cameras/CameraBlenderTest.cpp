/*
 * Checks how a blender picks one virtual camera among several and moves the real camera to it,
 * either at once or over time. The fixture builds the real camera with a linear one-second blend,
 * so after n steps the camera should be n tenths of the way, and expected positions can be worked
 * out by hand. Tests add virtual cameras with a place and a priority, step the runtime, and read
 * the real camera's position, field of view and the blender's state. The last test needs no scene
 * and checks the blend curves alone.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Cameras/CameraBlender.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Steps of 0.1 s: a 1 s blend takes ten frames.
class CameraBlenderTest : public TestSupport::RuntimeFixture {
protected:
    CameraBlenderTest() {
        SceneObject* o = SceneObject::Create("Main Camera");
        o->SetTag(Camera::kMainCameraTag);
        camera = o->AddComponent<Camera>();
        camera->fieldOfView = 50.0f;
        blender = o->AddComponent<CameraBlender>();
        blender->defaultBlend.style = CameraBlendDefinition::Style::Linear;
        blender->defaultBlend.time = 1.0f;
    }

    // The camera is enabled as soon as it is created, so the order of calls matters when
    // priorities are equal.
    VirtualCamera* Virtual(const char* name, glm::vec3 position, int priority, float fov = 40.0f) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(position);
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        return v;
    }

    glm::vec3 Position() const { return camera->GetTransform()->GetPosition(); }

    Camera* camera = nullptr;
    CameraBlender* blender = nullptr;
};

TEST_F(CameraBlenderTest, NoVirtualCameraLeavesTheCameraAlone) {
    camera->GetTransform()->SetPosition({1, 2, 3});
    Step(3);
    EXPECT_EQ(Position(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(blender->IsBlending());
    EXPECT_EQ(blender->GetLiveCamera(), nullptr);
}

TEST_F(CameraBlenderTest, FirstCameraIsCutToThenAHigherPriorityOneIsBlendedToOverItsDuration) {
    Virtual("Street", {0, 0, 0}, 10, 60.0f);
    // The first virtual camera has nothing to blend from, so one step puts the real camera on it,
    // field of view included.
    Step();
    EXPECT_EQ(Position(), glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

    VirtualCamera* pool = Virtual("Pool", {10, 0, 0}, 20, 40.0f);
    Step();
    EXPECT_TRUE(blender->IsBlending());
    EXPECT_EQ(blender->GetLiveCamera(), pool);
    EXPECT_FLOAT_EQ(blender->GetActiveBlendDuration(), 1.0f);
    EXPECT_NEAR(Position().x, 1.0f, 1e-4f);  // a tenth of the way, linear
    // Five steps in all, half of the blend: x is halfway from 0 to 10 and the field of view
    // halfway from 60 to 40.
    Step(4);
    EXPECT_NEAR(Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 1e-4f);
    Step(5);
    EXPECT_FALSE(blender->IsBlending());
    EXPECT_NEAR(Position().x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    // Live and settled: the camera follows its virtual camera as it moves.
    pool->GetTransform()->SetPosition({12, 1, 0});
    Step();
    EXPECT_EQ(Position(), glm::vec3(12, 1, 0));
}

TEST_F(CameraBlenderTest, DisablingTheLiveCameraBlendsBackAndTiesGoToTheLastEnabled) {
    VirtualCamera* a = Virtual("A", {0, 0, 0}, 10);
    VirtualCamera* b = Virtual("B", {4, 0, 0}, 10);
    Step();
    EXPECT_EQ(blender->GetLiveCamera(), b);
    b->GetSceneObject()->SetActive(false);
    Step();
    EXPECT_EQ(blender->GetLiveCamera(), a);
    EXPECT_TRUE(blender->IsBlending());
    // One step of the way back from x = 4 to x = 0: 4 * 0.9 = 3.6.
    EXPECT_NEAR(Position().x, 3.6f, 1e-4f);
}

TEST_F(CameraBlenderTest, ACutOrZeroDurationJumpsAtOnce) {
    Virtual("A", {0, 0, 0}, 10);
    Step();
    // The style stays linear; a duration of zero is enough to turn the blend into a jump.
    blender->defaultBlend.time = 0.0f;
    Virtual("B", {5, 0, 0}, 11);
    Step();
    EXPECT_FALSE(blender->IsBlending());
    EXPECT_EQ(Position(), glm::vec3(5, 0, 0));
}

TEST_F(CameraBlenderTest, ManualModeMovesOnlyWhenUpdated) {
    Virtual("A", {0, 0, 0}, 10);
    Step();
    blender->updateMode = CameraBlender::UpdateMode::Manual;
    Virtual("B", {10, 0, 0}, 11);
    Step(3);
    EXPECT_EQ(Position(), glm::vec3(0, 0, 0));
    // The blend begins with this call and covers one 0.1 s step, giving x = 1. The three steps
    // before it must neither move the camera nor count towards the blend.
    blender->ManualUpdate();
    EXPECT_TRUE(blender->IsBlending());
    EXPECT_NEAR(Position().x, 1.0f, 1e-4f);
}

TEST_F(CameraBlenderTest, HeldItStaysOutOfTheWayAndReleasedBlendsFromWhereTheCameraIs) {
    Virtual("A", {0, 0, 0}, 10);
    Step();
    blender->SetHeld(true);
    camera->GetTransform()->SetPosition({0, 0, 20});  // a zoom moved it
    Step(3);
    EXPECT_EQ(Position(), glm::vec3(0, 0, 20));
    blender->SetHeld(false);
    Step();
    EXPECT_TRUE(blender->IsBlending());
    // The blend starts from where the camera was left, z = 20, not from the virtual camera's
    // place: a tenth of the way to 0 is 18. It happens even though the live camera is still the
    // same one.
    EXPECT_NEAR(Position().z, 18.0f, 1e-4f);
}

TEST_F(CameraBlenderTest, NestedVirtualCamerasAreLeftToTheirParent) {
    VirtualCamera* parent = Virtual("Parent", {0, 0, 0}, 10);
    VirtualCamera* child = Virtual("Child", {9, 0, 0}, 99);
    // The child would win by priority, 99 against 10, so only its place under another virtual
    // camera keeps it from being chosen. The parent is set before the first step, while nothing is
    // live yet.
    child->GetTransform()->SetParent(parent->GetTransform());
    EXPECT_TRUE(child->HasParentCamera());
    EXPECT_FALSE(parent->HasParentCamera());
    Step();
    EXPECT_EQ(blender->GetLiveCamera(), parent);
}

TEST(CameraBlendDefinition, StylesRunFromZeroToOneAndCustomCurvesAreClamped) {
    using S = CameraBlendDefinition::Style;
    for (S style : {S::Linear, S::EaseInOut, S::EaseIn, S::EaseOut, S::HardIn, S::HardOut}) {
        CameraBlendDefinition d;
        d.style = style;
        d.time = 1.0f;
        EXPECT_FLOAT_EQ(d.Evaluate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(d.Evaluate(1.0f), 1.0f);
        // Time past the end of the blend stays at the final value instead of running on.
        EXPECT_FLOAT_EQ(d.Evaluate(2.0f), 1.0f);
    }
    CameraBlendDefinition custom;
    custom.style = S::Custom;
    // The curve rises to 2, so 0.25 gives 0.5 unchanged, while 0.75 gives 1.5 and is clamped to 1.
    custom.customCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(custom.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(custom.Evaluate(0.75f), 1.0f);
    CameraBlendDefinition cut;
    cut.style = S::Cut;
    EXPECT_TRUE(cut.IsCut());
    // A cut is already complete at time zero, unlike the styles above, which start at 0.
    EXPECT_FLOAT_EQ(cut.Evaluate(0.0f), 1.0f);
}

}  // namespace
