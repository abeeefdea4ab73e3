/*
 * Tests keyframe curves: Hermite evaluation between keys, wrapping outside the key range, key
 * ordering, and conversion to and from JSON. Expected values are worked out by hand from short
 * curves with two or three keys. The JSON tests cover a full round trip, defaults for absent
 * fields, and input where bad keys are dropped one by one with a logged message.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Math/Curve.h"
#include "Tests/Support/LogCapture.h"

using Engine::Curve;
using Engine::CurveWrap;
using Engine::Keyframe;

namespace {

TEST(Curve, HermiteBetweenKeys) {
    // Flat tangents: the smoothstep 3s^2 - 2s^3.
    const Curve flat = Curve::EaseInOut(0, 0, 2, 10);
    // Time 0.5 on a span of 2 gives s = 0.25, so s^2 = 0.0625 and s^3 = 0.015625, and the result
    // is 10 * 0.15625 = 1.5625.
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 10 * (3 * 0.0625f - 2 * 0.015625f));
    EXPECT_FLOAT_EQ(flat.Evaluate(1.0f), 5.0f);
    // Tangents equal to the slope make a straight line.
    const Curve line = Curve::Linear(1, 2, 3, 6);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
    // The left key's out tangent and the right key's in tangent are the ones used.
    const Curve bent({{0, 0, 99, 1}, {1, 1, 1, -99}});
    // With slopes 1 and 1 the curve is a straight line. If the outer tangents were used by
    // mistake, the midpoint would be 0.5 + (99 + 99) / 8 = 25.25, so a mix-up cannot pass.
    EXPECT_FLOAT_EQ(bent.Evaluate(0.5f), 0.5f);
}

TEST(Curve, EmptyAndSingleKey) {
    EXPECT_EQ(Curve().Evaluate(3), 0.0f);
    EXPECT_EQ(Curve({{1, 4, 0, 0}}).Evaluate(-10), 4.0f);
}

TEST(Curve, KeysStaySortedAndSameTimeReplaces) {
    Curve c;
    c.AddKey({2, 20, 0, 0});
    c.AddKey({0, 0, 0, 0});
    c.AddKey({1, 10, 0, 0});
    c.AddKey({1, 11, 0, 0});
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_EQ(c.Keys()[1].value, 11.0f);
    EXPECT_EQ(c.Keys()[2].time, 2.0f);
}

struct WrapCase {
    const char* name;
    CurveWrap pre, post;
    float time, expected;
};
// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
class CurveWrapTable : public ::testing::TestWithParam<WrapCase> {};
TEST_P(CurveWrapTable, Evaluates) {
    const WrapCase& c = GetParam();
    Curve line = Curve::Linear(1, 0, 3, 2);  // value = time - 1 on [1, 3]
    line.SetPreWrap(c.pre);
    line.SetPostWrap(c.post);
    EXPECT_NEAR(line.Evaluate(c.time), c.expected, 1e-5f);
}
// The line is 2 long, so Loop moves 3.5 back to 1.5 (value 0.5) and 0.5 forward to 2.5 (value
// 1.5). PingPong reflects at the ends: 3.5 becomes 2.5 (value 1.5). Time 5.5 is 4.5 past the
// start, one full there-and-back of 4 plus 0.5, so it reads time 1.5 (value 0.5).
INSTANTIATE_TEST_SUITE_P(
    Table, CurveWrapTable,
    ::testing::Values(WrapCase{"ClampAfter", CurveWrap::Clamp, CurveWrap::Clamp, 10, 2},
                      WrapCase{"ClampBefore", CurveWrap::Clamp, CurveWrap::Clamp, -10, 0},
                      WrapCase{"LoopAfter", CurveWrap::Clamp, CurveWrap::Loop, 3.5f, 0.5f},
                      WrapCase{"LoopBefore", CurveWrap::Loop, CurveWrap::Clamp, 0.5f, 1.5f},
                      WrapCase{"PingPongAfter", CurveWrap::Clamp, CurveWrap::PingPong, 3.5f, 1.5f},
                      WrapCase{"PingPongFarAfter", CurveWrap::Clamp, CurveWrap::PingPong, 5.5f, 0.5f},
                      WrapCase{"PingPongBefore", CurveWrap::PingPong, CurveWrap::Clamp, 0.5f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Curve, JsonRoundTrip) {
    Curve c({{0, 0, 0, 1.5f}, {0.5f, 2, -1, -1}, {1, 1, 0, 0}}, CurveWrap::PingPong, CurveWrap::Loop);
    const Curve back = Curve::FromJson(c.ToJson());
    EXPECT_EQ(back, c);
}

TEST(Curve, JsonWithOptionalFields) {
    const auto json = nlohmann::json::parse(R"({"keys": [{"time": 1, "value": 3}, {"time": 0, "value": 1}]})");
    const Curve c = Curve::FromJson(json);
    ASSERT_EQ(c.Keys().size(), 2u);
    // The later key comes first in the text, so this also checks that loading sorts by time and
    // that absent tangents become 0.
    EXPECT_EQ(c.Keys()[0], (Keyframe{0, 1, 0, 0}));
    EXPECT_EQ(c.PostWrap(), CurveWrap::Clamp);
}

TEST(Curve, BadJsonIsLoggedAndTheRestLoads) {
    TestSupport::LogCapture log;
    const auto json = nlohmann::json::parse(R"({"keys": [{"time": 0, "value": 1}, {"value": 2}, 5,
        {"time": "soon", "value": 1}, {"time": 1, "value": 4, "outTangent": null}], "postWrap": "Bounce"})");
    // A key with one bad field is dropped whole: the last one has a usable time and value but is
    // lost to its null tangent. Indices in the messages are positions in the source array, not in
    // the loaded curve.
    const Curve c = Curve::FromJson(json);
    ASSERT_EQ(c.Keys().size(), 1u);
    EXPECT_EQ(c.Keys()[0].value, 1.0f);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"Curve: keys[1].time is missing; key skipped",
                                        "Curve: keys[2] is not an object; key skipped",
                                        "Curve: keys[3].time is not a finite number; key skipped",
                                        "Curve: keys[4].outTangent is not a finite number; key skipped",
                                        "Curve: postWrap must be \"Clamp\", \"Loop\" or \"PingPong\"; using Clamp"}));
    EXPECT_TRUE(Curve::FromJson(nlohmann::json::array()).Keys().empty());
}

}  // namespace
