/*
 * Plays scripted pointer input through a Runtime and compares what game code would read from
 * Input, frame by frame, as short lines of text. InputScript builds the steps, InputScriptPlayer
 * feeds them to Input as the Runtime steps, and InputRecorder turns a run back into a script. The
 * remaining tests cover the safe area, the script parser's messages, script files and focus
 * changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputRecorder.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Input/InputScriptPlayer.h"

using namespace Engine;

namespace {

// One frame's readings as text, so a whole run compares in one line per frame.
std::string Reading(const Input& in) {
    std::ostringstream s;
    // "DH- @10,20 0:Began" reads as pressed this frame, held, not released, pointer at 10,20, and
    // finger 0 in phase Began.
    s << (in.GetPointerDown() ? "D" : "-") << (in.GetPointer() ? "H" : "-") << (in.GetPointerUp() ? "U" : "-") << " @"
      << in.GetPointerPosition().x << "," << in.GetPointerPosition().y;
    for (const Touch& t : in.GetTouches()) s << " " << t.fingerId << ":" << ToString(t.phase);
    return s.str();
}

std::vector<std::string> PlayAndRead(Runtime& runtime, const InputScript& script, int frames) {
    Input& input = runtime.GetService<Input>();
    // The player must exist before the first Step so that the script's first frame lands in the
    // first reading. It is local, so playback ends with this function.
    InputScriptPlayer player(input, script);
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
        runtime.Step();
        out.push_back(Reading(input));
    }
    return out;
}

struct InputCase {
    const char* name;
    // When false, a finger that lands while another is down is ignored until it lifts. In
    // SingleTouchIgnoresSecondFinger, finger 1 stays ignored through its drag although finger 0
    // has already gone, and counts again from its next tap.
    bool multiTouch;
    std::function<void(InputScript&)> build;
    // Its length also sets how many frames are played. One line more than the script has frames
    // checks the idle state afterwards, as in TapIsDownThenUp, where the tap takes two frames.
    std::vector<std::string> expected;
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class InputFrames : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputFrames, ReadAsExpected) {
    Runtime runtime;
    runtime.GetService<Input>().SetMultiTouchEnabled(GetParam().multiTouch);
    InputScript script;
    GetParam().build(script);
    EXPECT_EQ(PlayAndRead(runtime, script, static_cast<int>(GetParam().expected.size())), GetParam().expected);
}

// Drag divides the length of the whole path, not each leg: 30 + 30 over 3 frames is 20 per frame,
// giving 20,0, then 30,10 past the corner, then 30,30. Down and Up in one frame are spread over
// two, so that game code sees the press. When the primary finger lifts, a second finger still down
// does not take over: the pointer stays at 1,1 and reports no further up.
const InputCase kInputCases[] = {
    {"TapIsDownThenUp", true, [](InputScript& s) { s.Tap({10, 20}); },
     {"DH- @10,20 0:Began", "--U @10,20 0:Ended", "--- @10,20"}},
    {"HeldFingerOnlyCountsDownOnce", true, [](InputScript& s) { s.Press({1, 1}).Wait(2).Release(); },
     {"DH- @1,1 0:Began", "-H- @1,1 0:Stationary", "-H- @1,1 0:Stationary", "--U @1,1 0:Ended"}},
    {"DragMovesEvenlyAlongThePath", true, [](InputScript& s) { s.Press({0, 0}).Drag({{0, 0}, {30, 0}, {30, 30}}, 3).Release(); },
     {"DH- @0,0 0:Began", "-H- @20,0 0:Moved", "-H- @30,10 0:Moved", "-H- @30,30 0:Moved", "--U @30,30 0:Ended"}},
    {"DownAndUpInOneFrameStillLastAFrame", true,
     [](InputScript& s) { s.AddFrame({{PointerEventType::Down, 0, {5, 5}}, {PointerEventType::Up, 0, {6, 6}}}); },
     {"DH- @5,5 0:Began", "--U @6,6 0:Ended"}},
    {"SecondFingerIsNotPrimary", true, [](InputScript& s) { s.Press({1, 1}, 0).Press({2, 2}, 1).Release(0).Release(1); },
     {"DH- @1,1 0:Began", "-H- @1,1 0:Stationary 1:Began", "--U @1,1 0:Ended 1:Stationary", "--- @1,1 1:Ended"}},
    {"SingleTouchIgnoresSecondFinger", false,
     [](InputScript& s) { s.Press({1, 1}, 0).Press({2, 2}, 1).Release(0).Drag({{9, 9}}, 1, 1).Release(1).Tap({3, 3}, 1); },
     {"DH- @1,1 0:Began", "-H- @1,1 0:Stationary", "--U @1,1 0:Ended", "--- @1,1", "--- @1,1", "DH- @3,3 1:Began",
      "--U @3,3 1:Ended"}},
    {"HoverMovesTheIdlePointer", true, [](InputScript& s) { s.AddFrame({{PointerEventType::Hover, 0, {7, 8}}}); },
     {"--- @7,8"}},
};
INSTANTIATE_TEST_SUITE_P(Input, InputFrames, ::testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Input, SwitchingMultiTouchOffCancelsSecondaryFingers) {
    Runtime runtime;
    Input& input = runtime.GetService<Input>();
    InputScriptPlayer player(input, InputScript().Press({1, 1}, 0).Press({2, 2}, 1));
    runtime.RunFrames(2);
    // Takes effect in the next frame's reading: finger 1 shows Canceled for one frame and is then
    // gone, while the primary finger stays held.
    input.SetMultiTouchEnabled(false);
    runtime.Step();
    EXPECT_EQ(Reading(input), "-H- @1,1 0:Stationary 1:Canceled");
    runtime.Step();
    EXPECT_EQ(Reading(input), "-H- @1,1 0:Stationary");
}

TEST(Input, SafeAreaDefaultsToScreenAndIsClipped) {
    Runtime runtime;
    Input& input = runtime.GetService<Input>();
    input.SetScreenSize({100, 200});
    EXPECT_EQ(input.GetSafeArea(), Rect(0, 0, 100, 200));
    // Reaches past both the left and right edges of the 100-wide screen, so both sides are
    // clipped; the height of 180 fits and is kept.
    input.SetSafeArea(Rect(-10, 0, 120, 180));
    EXPECT_EQ(input.GetSafeArea(), Rect(0, 0, 100, 180));
    input.ResetSafeArea();
    EXPECT_EQ(input.GetSafeArea(), Rect(0, 0, 100, 200));
}

TEST(InputRecorder, ReplayGivesTheSameFrames) {
    InputScript script;
    // 11 frames: wait 1, press 1, drag 4, wait 2, release 1 and tap 2. The idle ones must be
    // recorded too, or the replay would run ahead of the original.
    script.Wait(1).Press({10, 10}).Drag({{10, 10}, {50, 10}}, 4).Wait(2).Release().Tap({3, 4}, 2);
    std::vector<std::string> original;
    InputScript recorded;
    {
        Runtime runtime;
        // Created before any frame runs so that it sees the whole script. Its result is copied out
        // before this scope ends, and the replay below gets a Runtime of its own.
        InputRecorder recorder(runtime);
        original = PlayAndRead(runtime, script, script.FrameCount());
        recorded = recorder.GetScript();
    }
    EXPECT_EQ(recorded.FrameCount(), script.FrameCount());
    std::string error;
    // Goes through JSON text rather than the object in memory, so the coordinates must survive
    // printing and parsing.
    auto reloaded = ParseInputScript(nlohmann::json::parse(recorded.ToJson().dump()), error);
    ASSERT_TRUE(reloaded) << error;
    Runtime replay;
    EXPECT_EQ(PlayAndRead(replay, *reloaded, script.FrameCount()), original);
}

struct ScriptError {
    const char* json;
    const char* error;
};
void PrintTo(const ScriptError& c, std::ostream* os) { *os << c.json; }

class InputScriptErrors : public ::testing::TestWithParam<ScriptError> {};

TEST_P(InputScriptErrors, NameTheProblem) {
    std::string error;
    // The text itself must be valid JSON: nlohmann's parse throws on a syntax error, before
    // ParseInputScript could report anything.
    EXPECT_FALSE(ParseInputScript(nlohmann::json::parse(GetParam().json), error));
    EXPECT_EQ(error, GetParam().error);
}

// Messages give the path to the faulty value, with steps counted from 0. The parser follows which
// fingers are down from step to step, so a release without a press, or a second press, is refused
// while loading and not during play. A wait may be 0 frames long, but a drag needs at least 1.
const ScriptError kScriptErrors[] = {
    {R"([])", "the script must be a JSON object"},
    {R"({})", "steps must be an array"},
    {R"({"steps":[{"release":true}]})", "steps[0]: finger 0 is not down"},
    {R"({"steps":[{"press":[1,2]},{"press":[1,2]}]})", "steps[1]: finger 0 is already down"},
    {R"({"steps":[{"press":[1]}]})", "steps[0].press must be an array of 2 numbers"},
    {R"({"steps":[{"press":[1,2]},{"drag":[[1,2]]}]})", "steps[1].frames is missing"},
    {R"({"steps":[{"press":[1,2]},{"drag":[[1,2]],"frames":0}]})", "steps[1].frames must be a whole number from 1 to 1000000"},
    {R"({"steps":[{"wait":-1}]})", "steps[0].wait must be a whole number from 0 to 1000000"},
    {R"({"steps":[{"jump":1}]})", "steps[0] has none of press, tap, drag, release, wait, events, focus"},
    {R"({"steps":[{"focus":0}]})", "steps[0].focus must be true or false"},
    {R"({"steps":[{"events":[{"type":"poke","at":[1,1]}]}]})",
     "steps[0].events[0].type 'poke' is not down, move, up, cancel or hover"},
    {R"({"screen":[0,10],"steps":[]})", "screen must be a positive size"},
};
// No name generator is given, so cases are numbered in table order; PrintTo adds the JSON to a
// failure.
INSTANTIATE_TEST_SUITE_P(Input, InputScriptErrors, ::testing::ValuesIn(kScriptErrors));

TEST(InputScriptFile, LoadsScreenAndStepsAndReportsBadFiles) {
    const auto dir = std::filesystem::temp_directory_path() / ("input-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.json").string();
    std::ofstream(good) << R"({"screen":[200,400],"safeArea":[0,0,200,360],"steps":[{"tap":[5,6]},{"wait":2}]})";
    std::string error;
    auto script = LoadInputScript(good, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->FrameCount(), 4);
    Runtime runtime;
    Input& input = runtime.GetService<Input>();
    // Constructing the player is enough to apply the script's screen size and safe area; no frame
    // has run when they are checked.
    InputScriptPlayer player(input, *script);
    EXPECT_EQ(input.GetScreenSize(), glm::vec2(200, 400));
    EXPECT_EQ(input.GetSafeArea(), Rect(0, 0, 200, 360));

    const std::string bad = (dir / "bad.json").string();
    std::ofstream(bad) << "{ nope";
    EXPECT_FALSE(LoadInputScript(bad, error));
    EXPECT_EQ(error, "input script " + bad + " is not valid JSON");
    const std::string deep = (dir / "deep.json").string();
    // The brackets are balanced, so the text is valid JSON and must be refused for its depth
    // alone, with a message of its own.
    std::ofstream(deep) << R"({"steps": )" << std::string(100000, '[') << std::string(100000, ']') << "}";
    EXPECT_FALSE(LoadInputScript(deep, error));
    EXPECT_EQ(error, "input script " + deep + " nests deeper than 256 levels");
    EXPECT_FALSE(LoadInputScript((dir / "missing.json").string(), error));
    EXPECT_EQ(error, "cannot open input script " + (dir / "missing.json").string());
    std::filesystem::remove_all(dir);
}

}  // namespace

TEST(InputFocus, ScriptStepsChangeFocusOncePerChangeAndRoundTrip) {
    std::string error;
    auto script = ParseInputScript(nlohmann::json::parse(R"({"steps":[{"wait":1},{"focus":false},{"focus":false},{"focus":true}]})"), error);
    ASSERT_TRUE(script) << error;
    // Each focus step takes a frame, including the one that repeats false: 1 + 1 + 1 + 1.
    EXPECT_EQ(script->FrameCount(), 4);
    auto reloaded = ParseInputScript(script->ToJson(), error);
    ASSERT_TRUE(reloaded) << error;
    EXPECT_EQ(reloaded->ToJson(), script->ToJson());

    Runtime runtime;
    Input& input = runtime.GetService<Input>();
    InputScriptPlayer player(input, *reloaded);
    std::vector<bool> changes;
    input.OnFocusChanged.AddListener([&](bool f) { changes.push_back(f); });
    std::vector<bool> focusPerFrame;
    // One frame more than the script has, to show that focus stays as the last step left it.
    for (int i = 0; i < 5; ++i) {
        runtime.Step();
        focusPerFrame.push_back(input.HasFocus());
    }
    EXPECT_EQ(focusPerFrame, (std::vector<bool>{true, false, false, true, true}));
    // Two changes for three focus steps: the repeated false raises no event.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    input.SetFocus(false);  // quitting: at once, without a frame
    EXPECT_EQ(changes.back(), false);
}
