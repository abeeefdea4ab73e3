// Every ease at t = 0, 0.25, 0.5, 0.75, 1 against reference formulas written out here in
// double precision, independently of the library's code.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>

#include "Engine/Tween/Easing.h"

using Engine::Ease;
using Engine::Easing;

namespace {

// Used for the sine and elastic references; double precision keeps rounding in the references far
// below the 1e-5 tolerance.
constexpr double kPi = std::numbers::pi;

// Four parabolic arcs of equal steepness, each measured from its own lowest point, so the limits
// must be tested in rising order of x. For x = 0.5 the second arc applies: 0.5 - 1.5 / 2.75 is
// about -0.0455, which squared and scaled is 0.015625, and adding 0.75 gives 0.765625. The in and
// in-out bounces in the table mirror this function.
double OutBounceRef(double x) {
    const double n1 = 7.5625, d1 = 2.75;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
    if (x < 2.5 / d1) return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
    return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}

// Flash family: three trips (start -> end -> start -> end), each with its own in-trip shape.
double FlashRef(double x, const std::function<double(double)>& shape) {
    // x = 1 would count as the beginning of a fourth trip, so the end value is fixed before trips
    // are counted.
    if (x >= 1) return 1;
    const double scaled = x * 3;
    const double trip = std::floor(scaled);
    const double along = shape(scaled - trip);
    // Odd trips run backwards, so the shape is mirrored. For x = 0.5, scaled is 1.5, the trip is 1
    // and the fraction 0.5: a squared shape gives 0.25 and the result is 0.75. For x = 0.75 the
    // trip is 2 and shape(0.25) is returned as it is.
    return std::fmod(trip, 2.0) == 0 ? along : 1 - along;
}

struct EaseCase {
    Ease ease;
    std::function<double(double)> reference;
};

// googletest finds this overload by argument type and prints the ease's name when a case fails,
// instead of the bytes of the struct.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << Easing::ToString(c.ease); }

// At namespace scope the table's lambdas can read these without a capture. As sine factors, c4 is
// 120 degrees and c5 is 80 degrees.
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;

const EaseCase kEases[] = {
    {Ease::Linear, [](double x) { return x; }},
    {Ease::InSine, [](double x) { return 1 - std::cos(x * kPi / 2); }},
    {Ease::OutSine, [](double x) { return std::sin(x * kPi / 2); }},
    {Ease::InOutSine, [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
    {Ease::InQuad, [](double x) { return x * x; }},
    {Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
    {Ease::InOutQuad, [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
    {Ease::InCubic, [](double x) { return x * x * x; }},
    {Ease::OutCubic, [](double x) { return 1 - std::pow(1 - x, 3); }},
    {Ease::InOutCubic, [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
    {Ease::InQuart, [](double x) { return std::pow(x, 4); }},
    {Ease::OutQuart, [](double x) { return 1 - std::pow(1 - x, 4); }},
    {Ease::InOutQuart, [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
    {Ease::InQuint, [](double x) { return std::pow(x, 5); }},
    {Ease::OutQuint, [](double x) { return 1 - std::pow(1 - x, 5); }},
    {Ease::InOutQuint, [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
    {Ease::InExpo, [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
    {Ease::OutExpo, [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
    {Ease::InOutExpo,
     [](double x) {
         // The powers do not reach the ends by themselves: x = 0 would give 2^-10 / 2, about
         // 0.0005, well outside the test's tolerance.
         if (x == 0 || x == 1) return x;
         return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
     }},
    {Ease::InCirc, [](double x) { return 1 - std::sqrt(1 - x * x); }},
    {Ease::OutCirc, [](double x) { return std::sqrt(1 - std::pow(x - 1, 2)); }},
    {Ease::InOutCirc,
     [](double x) {
         return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, [](double x) { return c3 * x * x * x - c1 * x * x; }},
    {Ease::OutBack, [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
    {Ease::InOutBack,
     [](double x) {
         // Dips below zero in the first half: at x = 0.25 the result is about -0.0997.
         return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                        : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InElastic,
     [](double x) {
         // Without this, x = 0 would give about -0.0005 instead of 0.
         if (x == 0 || x == 1) return x;
         return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
     }},
    {Ease::OutElastic,
     [](double x) {
         // Here x = 1 is the end that needs it: the formula alone gives about 1.0005.
         if (x == 0 || x == 1) return x;
         return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
     }},
    {Ease::InOutElastic,
     [](double x) {
         if (x == 0 || x == 1) return x;
         // Both halves meet at 0.5: there the sine's angle is -1.125 * 80 = -90 degrees, so the
         // second branch gives -1 / 2 + 1.
         return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
     }},
    {Ease::InBounce, [](double x) { return 1 - OutBounceRef(1 - x); }},
    {Ease::OutBounce, [](double x) { return OutBounceRef(x); }},
    {Ease::InOutBounce,
     [](double x) { return x < 0.5 ? (1 - OutBounceRef(1 - 2 * x)) / 2 : (1 + OutBounceRef(2 * x - 1)) / 2; }},
    {Ease::Flash, [](double x) { return FlashRef(x, [](double u) { return u; }); }},
    {Ease::InFlash, [](double x) { return FlashRef(x, [](double u) { return u * u; }); }},
    {Ease::OutFlash, [](double x) { return FlashRef(x, [](double u) { return u * (2 - u); }); }},
    {Ease::InOutFlash,
     [](double x) { return FlashRef(x, [](double u) { return u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u); }); }},
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MatchesTheStandardFormula) {
    const EaseCase& c = GetParam();
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        // These times are exact in float, so the cast adds no error and the tolerance is left for
        // the library's own float arithmetic. The sample at 0.5 falls on the switch between the
        // halves of the in-out formulas.
        EXPECT_NEAR(Easing::Evaluate(c.ease, static_cast<float>(t)), c.reference(t), 1e-5) << "t = " << t;
    }
}

TEST_P(EaseTable, NameRoundTrips) {
    Ease parsed = Ease::Linear;
    // Asserted, because after a failed parse the comparison below would say nothing about the
    // name.
    ASSERT_TRUE(Easing::Parse(Easing::ToString(GetParam().ease), parsed));
    EXPECT_EQ(parsed, GetParam().ease);
}

INSTANTIATE_TEST_SUITE_P(All, EaseTable, ::testing::ValuesIn(kEases),
                         [](const auto& info) { return std::string(Easing::ToString(info.param.ease)); });

TEST(Easing, UnknownNameIsRejected) {
    // Starts from an ease other than the one the text resembles, so a write by the failed parse
    // would show. Matching is case-sensitive.
    Ease e = Ease::InQuad;
    EXPECT_FALSE(Easing::Parse("outquad", e));
    EXPECT_EQ(e, Ease::InQuad);
}

TEST(Easing, ParametersChangeBackAndFlash) {
    // A larger overshoot dips further below zero.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.25f, 3.0f), Easing::Evaluate(Ease::InBack, 0.25f));
    // One trip is a straight line; an even count is made odd so the ease still ends at 1.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 0.4f, 1.0f), 0.4f);
    // A count of 4 is raised to 5: 0.1 * 5 is halfway through the first trip. Three trips would
    // give 0.3.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 0.1f, 4.0f), 0.5f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 1.0f, 4.0f), 1.0f);
}

}  // namespace
