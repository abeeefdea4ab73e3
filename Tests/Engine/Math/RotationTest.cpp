/*
 * Tests rotation helpers that work in degrees on quaternions: axis directions, the order in which
 * Euler angles combine, conversion back to angles, look rotations and interpolation. Rotations are
 * mostly compared by the angle between them, because a quaternion and its negation describe the
 * same rotation and comparing components would tell them apart.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Math/Rotation.h"

using Engine::Rotation;

namespace {

// Compares plain numbers without wrapping at 360, so 359.99 and 0 count as far apart. Direction
// vectors are checked with it as well as angles.
void ExpectAnglesNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, AxesFollowTheConvention) {
    // Yaw right turns forward to +X; positive pitch looks down; roll turns right into up.
    ExpectAnglesNear(Rotation::Forward(Rotation::Euler(0, 90, 0)), {1, 0, 0});
    ExpectAnglesNear(Rotation::Forward(Rotation::Euler(90, 0, 0)), {0, -1, 0});
    ExpectAnglesNear(Rotation::Right(Rotation::Euler(0, 0, 90)), {0, 1, 0});
    ExpectAnglesNear(Rotation::Up(glm::quat(1, 0, 0, 0)), {0, 1, 0});
}

TEST(Rotation, EulerAppliesZThenXThenY) {
    const glm::quat q = Rotation::Euler(30, 40, 50);
    // A quaternion product applies its rightmost factor first, so this turns 50 about Z, then 30
    // about X, then 40 about Y.
    const glm::quat expected = Rotation::AngleAxis(40, {0, 1, 0}) * Rotation::AngleAxis(30, {1, 0, 0}) *
                               Rotation::AngleAxis(50, {0, 0, 1});
    EXPECT_NEAR(Rotation::Angle(q, expected), 0.0f, 1e-3f);
    // A different order gives a different rotation.
    const glm::quat xyz = Rotation::AngleAxis(50, {0, 0, 1}) * Rotation::AngleAxis(40, {0, 1, 0}) *
                          Rotation::AngleAxis(30, {1, 0, 0});
    // Also shows that Angle can tell two rotations apart; the check above would pass if it simply
    // returned 0.
    EXPECT_GT(Rotation::Angle(q, xyz), 1.0f);
}

struct EulerCase {
    glm::vec3 in;
    glm::vec3 out;  // in [0, 360)
};
void PrintTo(const EulerCase& c, std::ostream* os) { *os << c.in.x << "," << c.in.y << "," << c.in.z; }

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ToEulerGivesTheAnglesBack) {
    const glm::vec3 e = Rotation::ToEuler(Rotation::Euler(GetParam().in));
    ExpectAnglesNear(e, GetParam().out, 2e-2f);
    // Checks the rotation itself as well as the numbers, since several sets of angles can describe
    // one rotation.
    EXPECT_NEAR(Rotation::Angle(Rotation::Euler(e), Rotation::Euler(GetParam().in)), 0.0f, 2e-2f);
}

// Results are brought into [0, 360), so -30 becomes 330. At a pitch of 90 the roll is taken off
// the yaw: 30 - 20 = 10, with roll 0.
INSTANTIATE_TEST_SUITE_P(Table, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{-30, -45, -60}, {330, 315, 300}},
                                           EulerCase{{45, 200, 0}, {45, 200, 0}},
                                           EulerCase{{89, 10, 5}, {89, 10, 5}},
                                           // Straight down: yaw and roll share an axis, all goes to yaw.
                                           EulerCase{{90, 30, 20}, {90, 10, 0}}));

TEST(Rotation, LookRotation) {
    ExpectAnglesNear(Rotation::Forward(Rotation::LookRotation({1, 0, 0})), {1, 0, 0});
    // The up hint is perpendicular to the forward direction here, so it must come back unchanged
    // as the up axis.
    const glm::quat q = Rotation::LookRotation({0, 0, 1}, {1, 0, 0});
    ExpectAnglesNear(Rotation::Up(q), {1, 0, 0});
    // Forward parallel to the up hint still gives a valid rotation looking that way.
    ExpectAnglesNear(Rotation::Forward(Rotation::LookRotation({0, 5, 0})), {0, 1, 0});
    // A zero direction has nothing to look along and gives the identity.
    EXPECT_NEAR(Rotation::Angle(Rotation::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0)), 0.0f, 1e-4f);
}

TEST(Rotation, SlerpAndRotateTowards) {
    const glm::quat a(1, 0, 0, 0), b = Rotation::Euler(0, 90, 0);
    EXPECT_NEAR(Rotation::Angle(Rotation::Slerp(a, b, 0.5f), Rotation::Euler(0, 45, 0)), 0.0f, 1e-2f);
    EXPECT_NEAR(Rotation::Angle(Rotation::Slerp(a, b, 2.0f), b), 0.0f, 1e-2f) << "t is clamped";
    // The last argument is a limit in degrees: 30 of the 90 are covered here, and 500 in the next
    // check stops at the target instead of passing it.
    EXPECT_NEAR(Rotation::Angle(Rotation::RotateTowards(a, b, 30), Rotation::Euler(0, 30, 0)), 0.0f, 1e-2f);
    EXPECT_NEAR(Rotation::Angle(Rotation::RotateTowards(a, b, 500), b), 0.0f, 1e-2f);
    // The short way: 350 degrees of yaw is 10 degrees the other way.
    EXPECT_NEAR(Rotation::Angle(a, Rotation::Euler(0, 350, 0)), 10.0f, 1e-2f);
}

}  // namespace
