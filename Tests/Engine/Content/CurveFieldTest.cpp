/*
 * Loads the Curve field of a KindHolder from JSON text, without a scene or a content folder, and
 * checks the curve or the logged error. One test covers both written forms and the round trip; the
 * table covers malformed input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Content/Json.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeRegistry.h"
#include "Tests/Engine/Content/ContentKinds.h"
#include "Tests/Support/LogCapture.h"

namespace {

using ContentTests::KindHolder;

// The text is pasted in as the value of "Curve", so it must be a JSON value in itself.
// "curves.json" and "Holder" are just labels that come back at the start of each error message.
std::unique_ptr<KindHolder> LoadCurve(const std::string& curve) {
    std::unique_ptr<Engine::Object> made = Engine::TypeRegistry::Create("KindHolder");
    Engine::LoadContext ctx("curves.json", nullptr);
    Engine::TypeRegistry::LoadFields(*made, Engine::Json::parse("{\"Curve\": " + curve + "}"), ctx, "Holder");
    // The cast holds because the object was created under the name KindHolder; release hands its
    // ownership to the returned pointer.
    return std::unique_ptr<KindHolder>(static_cast<KindHolder*>(made.release()));
}

TEST(CurveField, TheCurvesOwnFormKeepsItsWrapsAndWritesBack) {
    TestSupport::LogCapture log;
    auto h = LoadCurve(R"({"keys": [[0, 0], {"time": 1, "value": 10}], "postWrap": "PingPong"})");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(h->Curve.PostWrap(), Engine::CurveWrap::PingPong);
    // With keys at 0 and 1, PingPong runs backwards from 1 to 2, so time 1.5 reads the same value
    // as 0.5.
    EXPECT_FLOAT_EQ(h->Curve.Evaluate(1.5f), h->Curve.Evaluate(0.5f)) << "back down after the last key";

    const Engine::Json written = Engine::TypeRegistry::WriteFields(*h, {})["Curve"];
    auto again = LoadCurve(written.dump());
    EXPECT_EQ(again->Curve, h->Curve);
    // A clamped curve writes the short list form.
    EXPECT_TRUE(Engine::TypeRegistry::WriteFields(*LoadCurve("[[0, 1], [2, 3]]"), {})["Curve"].is_array());
}

struct BadCurve {
    const char* json;
    const char* error;
};
// GoogleTest finds this by its name and prints the JSON of a failing case instead of the raw bytes
// of the struct.
void PrintTo(const BadCurve& b, std::ostream* os) { *os << b.json; }

class CurveFieldErrors : public ::testing::TestWithParam<BadCurve> {};

TEST_P(CurveFieldErrors, OneErrorNamingThePlaceAndTheCurveKept) {
    TestSupport::LogCapture log;
    auto h = LoadCurve(GetParam().json);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{GetParam().error});
    // A new holder's curve has no keys. The "Bounce" case has a valid key list, yet that key must
    // not arrive either: one bad part rejects the whole value.
    EXPECT_TRUE(h->Curve.Keys().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CurveFieldErrors,
    ::testing::Values(
        BadCurve{"3", "curves.json: Holder.Curve: expected a list of keys, or {\"keys\": [...], \"preWrap\": ..., \"postWrap\": ...}"},
        BadCurve{"[[0, 0], [1]]",
                 "curves.json: Holder.Curve[1]: expected a key [time, value], [time, value, inSlope, outSlope] or {\"time\", \"value\", ...}"},
        BadCurve{R"({"keys": [[0, 0]], "postWrap": "Bounce"})", "curves.json: Holder.Curve.postWrap: expected Clamp, Loop or PingPong"},
        BadCurve{R"({"preWrap": "Loop"})", "curves.json: Holder.Curve.keys: expected a list of keys"}));

}  // namespace
