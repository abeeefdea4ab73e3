/*
 * Tests scalar, vector and quaternion helpers: damped smoothing, rounding, range and angle
 * wrapping, stepping towards a target, and building a transform matrix. The smoothing tests
 * simulate frames of 1/60 s and feed the same velocity variable back in, since the function keeps
 * its state there between calls. The scalar helpers are checked through tables whose rows include
 * empty, reversed and negative inputs.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "Engine/Math/MathUtil.h"
#include "Engine/Math/Rotation.h"

using Engine::MathUtil;

namespace {

// With no time passed, the value must come back exactly and the velocity must be reset. The
// comparisons are exact, so a NaN from dividing by the step would fail, since NaN equals nothing.
TEST(MathUtil, SmoothDampWithZeroDeltaStaysAndStops) {
    float v = 3.0f;
    EXPECT_EQ(MathUtil::SmoothDamp(1.0f, 5.0f, v, 0.3f, 100.0f, 0.0f), 1.0f);
    EXPECT_EQ(v, 0.0f);
    glm::vec3 v3(1.0f);
    EXPECT_EQ(MathUtil::SmoothDamp(glm::vec3(1), glm::vec3(5), v3, 0.3f, 100.0f, 0.0f), glm::vec3(1));
    EXPECT_EQ(v3, glm::vec3(0));
    // A quaternion's velocity is kept as four numbers, one for each component.
    glm::vec4 vq(1.0f);
    const glm::quat q = Engine::Rotation::Euler(0, 10, 0);
    EXPECT_EQ(MathUtil::SmoothDamp(q, glm::quat(1, 0, 0, 0), vq, 0.3f, 100.0f, 0.0f), q);
    EXPECT_EQ(vq, glm::vec4(0));
}

TEST(MathUtil, SmoothDampConvergesWithoutOvershoot) {
    float x = 0.0f, v = 0.0f, previous = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // The velocity is read and updated by the call, so it has to outlive the loop body. 200
        // frames are about 3.3 s, more than 16 times the smoothing time of 0.2 s, which leaves
        // ample time to settle.
        x = MathUtil::SmoothDamp(x, 10.0f, v, 0.2f, 1000.0f, 1.0f / 60.0f);
        EXPECT_LE(x, 10.0f);
        EXPECT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(MathUtil, SmoothDampRespectsMaximumSpeed) {
    glm::vec2 p(0.0f), v(0.0f);
    for (int i = 0; i < 60; ++i) {
        const glm::vec2 before = p;
        p = MathUtil::SmoothDamp(p, glm::vec2(100, 0), v, 0.1f, 2.0f, 1.0f / 60.0f);
        // A limit of 2 units per second allows 2 / 60, about 0.033, in one frame; the small
        // addition absorbs float rounding.
        EXPECT_LE(p.x - before.x, 2.0f / 60.0f + 1e-4f);
    }
}

TEST(MathUtil, SmoothDampQuaternionTakesTheNearHemisphere) {
    const glm::quat target = Engine::Rotation::Euler(0, 90, 0);
    glm::quat q(1, 0, 0, 0);
    glm::vec4 v(0.0f);
    // Negating the four components leaves the rotation unchanged but makes the dot product with
    // the identity start at about -0.707. The result is therefore judged by its angle to the
    // target and not by its components.
    for (int i = 0; i < 300; ++i) q = MathUtil::SmoothDamp(q, -target, v, 0.1f, 100.0f, 1.0f / 60.0f);
    EXPECT_NEAR(Engine::Rotation::Angle(q, target), 0.0f, 0.1f);
}

struct RoundCase {
    double in;
    double out;
};
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.in; }
class RoundHalfToEven : public ::testing::TestWithParam<RoundCase> {};
TEST_P(RoundHalfToEven, Rounds) { EXPECT_EQ(MathUtil::RoundHalfToEven(GetParam().in), GetParam().out); }
// Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.5001 is no tie
// and gives 3. Doubles near 1e15 are 0.125 apart, so 1e15 + 0.5 is still an exact tie and goes
// down to the even 1e15. A result of -0 for -0.5 would pass too, because it compares equal to 0.
INSTANTIATE_TEST_SUITE_P(Table, RoundHalfToEven,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2}, RoundCase{3.5, 4},
                                           RoundCase{-0.5, 0}, RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
                                           RoundCase{2.4999, 2}, RoundCase{2.5001, 3}, RoundCase{-2.6, -3},
                                           RoundCase{1e15 + 0.5, 1e15}, RoundCase{7, 7}));

struct ScalarCase {
    const char* name;
    // Computed while the table is built, before the test bodies run, so a breakpoint in the test
    // body comes too late to step into the helper.
    float got;
    float expected;
};
void PrintTo(const ScalarCase& c, std::ostream* os) { *os << c.name; }
class Scalars : public ::testing::TestWithParam<ScalarCase> {};
TEST_P(Scalars, Match) { EXPECT_NEAR(GetParam().got, GetParam().expected, 1e-5f); }
// Repeat(-1, 3) is 2 where fmod would give -1. PingPong(4, 3) has turned back by 1 and gives 2,
// and 7 is one cycle of 6 plus 1. InverseLerp(6, 2, 5) is (5 - 6) / (2 - 6) = 0.25, and equal ends
// give 0 instead of a division by zero. DeltaAngle drops whole turns, so 725 leaves 5, and a half
// turn comes out as +180, not -180.
INSTANTIATE_TEST_SUITE_P(
    Table, Scalars,
    ::testing::Values(ScalarCase{"InverseLerpMiddle", MathUtil::InverseLerp(2, 6, 3), 0.25f},
                      ScalarCase{"InverseLerpClamped", MathUtil::InverseLerp(2, 6, 9), 1.0f},
                      ScalarCase{"InverseLerpEmpty", MathUtil::InverseLerp(2, 2, 9), 0.0f},
                      ScalarCase{"InverseLerpReversed", MathUtil::InverseLerp(6, 2, 5), 0.25f},
                      ScalarCase{"RepeatPositive", MathUtil::Repeat(7.5f, 3), 1.5f},
                      ScalarCase{"RepeatNegative", MathUtil::Repeat(-1, 3), 2.0f},
                      ScalarCase{"RepeatExact", MathUtil::Repeat(6, 3), 0.0f},
                      ScalarCase{"PingPongRising", MathUtil::PingPong(1, 3), 1.0f},
                      ScalarCase{"PingPongFalling", MathUtil::PingPong(4, 3), 2.0f},
                      ScalarCase{"PingPongSecondCycle", MathUtil::PingPong(7, 3), 1.0f},
                      ScalarCase{"DeltaAngleAcrossZero", MathUtil::DeltaAngle(350, 10), 20.0f},
                      ScalarCase{"DeltaAngleBackwards", MathUtil::DeltaAngle(10, 350), -20.0f},
                      ScalarCase{"DeltaAngleHalfTurn", MathUtil::DeltaAngle(0, 180), 180.0f},
                      ScalarCase{"DeltaAngleManyTurns", MathUtil::DeltaAngle(0, 725), 5.0f},
                      ScalarCase{"MoveTowardsStep", MathUtil::MoveTowards(1, 5, 1.5f), 2.5f},
                      ScalarCase{"MoveTowardsArrives", MathUtil::MoveTowards(1, 5, 10), 5.0f},
                      ScalarCase{"MoveTowardsDown", MathUtil::MoveTowards(1, -5, 2), -1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MathUtil, VectorMoveTowardsAndApproximately) {
    // The offset (3, 4, 0) has length 5, so a step of 2.5 covers half of it. The limit applies to
    // the length, not to each axis.
    EXPECT_EQ(MathUtil::MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 2.5f), glm::vec3(1.5f, 2.0f, 0));
    EXPECT_EQ(MathUtil::MoveTowards(glm::vec2(0), glm::vec2(3, 4), 5.0f), glm::vec2(3, 4));
    EXPECT_TRUE(MathUtil::Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: a difference of 0.5 is accepted at one million, while
    // 0.001 is refused at 1.
    EXPECT_TRUE(MathUtil::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(MathUtil::Approximately(1.0f, 1.001f));
}

TEST(MathUtil, TRSAppliesScaleThenRotationThenTranslation) {
    const glm::mat4 m = MathUtil::TRS({1, 2, 3}, Engine::Rotation::Euler(0, 90, 0), {2, 2, 2});
    // The point (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and then moved to
    // (3, 2, 3). Another order would land elsewhere.
    const glm::vec4 p = m * glm::vec4(0, 0, 1, 1);
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
}

}  // namespace
