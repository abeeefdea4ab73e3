// The transform shortcuts, and punches and shakes returning exactly to where they started.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

void ExpectPositionNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTweensTest : public TestSupport::RuntimeFixture {
protected:
    // The parent's offset makes world and local positions differ: the child is at local (1, 2, 3)
    // and world (11, 2, 3). The three different coordinates show when a tween touches the wrong
    // axis.
    TransformTweensTest() {
        parent = SceneObject::Create("parent");
        parent->GetTransform()->SetLocalPosition({10, 0, 0});
        child = SceneObject::Create("child", parent)->GetTransform();
        child->SetLocalPosition({1, 2, 3});
        child->SetLocalScale({2, 2, 2});
    }
    SceneObject* parent;
    Transform* child;
};

TEST_F(TransformTweensTest, MoveIsWorldAndLocalMoveIsLocal) {
    TransformTweens::Move(*child, {20, 0, 0}, 0.5f);
    Step(6);
    // World x = 20 less the parent's 10 leaves a local x of 10, which is also where the next move
    // starts.
    ExpectPositionNear(child->GetPosition(), {20, 0, 0});
    ExpectPositionNear(child->GetLocalPosition(), {10, 0, 0});
    TransformTweens::LocalMove(*child, {0, 1, 0}, 0.5f).SetEase(Ease::Linear);
    // A new tween's first step has zero length, so three steps are 0.2 s of 0.5 s: x goes from 10
    // to 6 and y from 0 to 0.4.
    Step(3);
    ExpectPositionNear(child->GetLocalPosition(), {6, 0.4f, 0});
}

TEST_F(TransformTweensTest, SingleAxisMovesLeaveTheOtherAxes) {
    TransformTweens::LocalMoveX(*child, 5, 0.3f);
    TransformTweens::LocalMoveZ(*child, -1, 0.3f).SetRelative();
    Step(4);
    // x is an absolute 5, while the relative z is 3 - 1 = 2. Both tweens run at once on the same
    // position, so each must write its own axis and keep the other's progress.
    ExpectPositionNear(child->GetLocalPosition(), {5, 2, 2});
}

TEST_F(TransformTweensTest, ScaleAndRelativeSnappedMove) {
    TransformTweens::Scale(*child, 3.0f, 0.2f);
    // Relative to y = 2 the end is 2.6. Snapping also applies to the last value, so the tween
    // finishes at 3.
    TransformTweens::LocalMoveY(*child, 0.6f, 1.0f, true).SetRelative().SetEase(Ease::Linear);
    Step(3);
    ExpectPositionNear(child->GetLocalScale(), {3, 3, 3});
    EXPECT_FLOAT_EQ(child->GetLocalPosition().y, 2.0f) << "2.12 snaps to 2";
    Step(10);
    EXPECT_FLOAT_EQ(child->GetLocalPosition().y, 3.0f) << "2.6 snaps to 3";
}

TEST_F(TransformTweensTest, ShortestRotationVersusFullTurn) {
    Transform* a = SceneObject::Create("a")->GetTransform();
    Transform* b = SceneObject::Create("b")->GetTransform();
    // 360 degrees is the same orientation as 0, so the shortest way is not to turn at all, while
    // the full mode passes through 180.
    TransformTweens::LocalRotate(*a, {0, 360, 0}, 1.0f, RotateMode::Shortest).SetEase(Ease::Linear);
    TransformTweens::LocalRotate(*b, {0, 360, 0}, 1.0f, RotateMode::Full).SetEase(Ease::Linear);
    Step(6);  // half way
    EXPECT_NEAR(Rotation::Angle(a->GetLocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-2f);
    EXPECT_NEAR(Rotation::Angle(b->GetLocalRotation(), glm::quat(1, 0, 0, 0)), 180.0f, 1e-2f);
    // Angle alone would accept a half turn about z, which leaves the forward direction unchanged.
    ExpectPositionNear(Rotation::Forward(b->GetLocalRotation()), {0, 0, -1});
    Step(5);
    EXPECT_NEAR(Rotation::Angle(b->GetLocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-2f);
}

TEST_F(TransformTweensTest, WorldRotationUnderARotatedParent) {
    parent->GetTransform()->SetLocalRotation(Rotation::Euler(0, 90, 0));
    TransformTweens::Rotate(*child, {0, 180, 0}, 0.2f);
    Step(3);
    EXPECT_NEAR(Rotation::Angle(child->GetRotation(), Rotation::Euler(0, 180, 0)), 0.0f, 1e-2f);
    // A world yaw of 180 under a parent turned by 90 leaves 90 for the child itself.
    EXPECT_NEAR(Rotation::Angle(child->GetLocalRotation(), Rotation::Euler(0, 90, 0)), 0.0f, 1e-2f);
}

struct VibrationCase {
    const char* name;
    std::function<Tween(Transform&)> start;
    // Picks the property that the row's tween moves, so one test body can compare scales and
    // positions alike.
    std::function<glm::vec3(const Transform&)> read;
};
void PrintTo(const VibrationCase& c, std::ostream* os) { *os << c.name; }

glm::vec3 Scale(const Transform& t) { return t.GetLocalScale(); }
glm::vec3 Position(const Transform& t) { return t.GetLocalPosition(); }

// The durations lie between 0.55 and 0.75 s; the step counts in the tests below depend on this
// range.
const VibrationCase kVibrations[] = {
    {"PunchScale", [](Transform& t) { return TransformTweens::PunchScale(t, glm::vec3(0.15f), 0.55f, 1, 1); }, Scale},
    {"PunchPositionElastic",
     [](Transform& t) { return TransformTweens::PunchPosition(t, {0.3f, 0.1f, 0}, 0.65f, 5, 0.4f).SetEase(Ease::OutQuad); },
     Position},
    {"ShakeScaleNoRandomness", [](Transform& t) { return TransformTweens::ShakeScale(t, 0.55f, 0.2f, 10, 0, true); }, Scale},
    {"ShakePositionRandom",
     [](Transform& t) { return TransformTweens::ShakePosition(t, 0.75f, {1, 0.5f, 0.25f}, 7, 90, false); }, Position},
};

class Vibration : public TransformTweensTest, public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(Vibration, EndsExactlyAtTheStart) {
    const glm::vec3 start = GetParam().read(*child);
    Tween t = GetParam().start(*child);
    // 0.2 s into the tween, when every row is still running.
    Step(3);
    EXPECT_NE(GetParam().read(*child), start) << "it should move meanwhile";
    // Reaches 1.2 s in all, past the longest row.
    Step(10);
    EXPECT_FALSE(t.IsActive());
    // Compared exactly, not within a tolerance: rounding left over from the added offsets must not
    // remain in the transform.
    EXPECT_EQ(GetParam().read(*child), start);
}

TEST_P(Vibration, KilledWithCompletionEndsExactlyAtTheStart) {
    const glm::vec3 start = GetParam().read(*child);
    Tween t = GetParam().start(*child);
    // 0.3 s, before the shortest row ends, so the kill has an offset to undo. The value is checked
    // without another step, which means the kill itself must write it.
    Step(4);
    t.Kill(true);
    EXPECT_EQ(GetParam().read(*child), start);
}

INSTANTIATE_TEST_SUITE_P(Table, Vibration, ::testing::ValuesIn(kVibrations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweensTest, ShakeWithoutRandomnessSwingsAlongTheStrength) {
    Transform* t = SceneObject::Create("t")->GetTransform();
    // The object starts at the origin, so its position is the offset itself. With zero randomness
    // and the last argument false, the second swing has the full strength of the first.
    TransformTweens::ShakePosition(*t, 1.0f, {0.5f, 0, 0}, 5, 0, false);
    Step(2);  // 0.1 s: the first swing (of ten) at its peak
    ExpectPositionNear(t->GetLocalPosition(), {0.5f, 0, 0});
    Step();  // 0.2 s: the second, on the other side
    ExpectPositionNear(t->GetLocalPosition(), {-0.5f, 0, 0});
}

TEST(TweenDeterminism, SameSeedSameShake) {
    // Each call builds and destroys a runtime of its own, so the two shakes are equal only if
    // every new runtime begins with the same random sequence.
    auto run = [] {
        Runtime runtime;
        Transform* t = SceneObject::Create("t")->GetTransform();
        TransformTweens::ShakePosition(*t, 1.0f, 1.0f, 10, 90, true);
        runtime.RunFrames(4);
        return t->GetLocalPosition();
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
