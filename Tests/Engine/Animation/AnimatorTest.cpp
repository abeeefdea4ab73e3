/*
 * Plays animator controllers built from JSON and checks their events, transitions, parameters and
 * curves, then checks the error text for faulty data. Handlers are registered by name before the
 * tests run, so that a clip's events can reach the recording component on the animated object. A
 * test loads a controller, gives it to an animator on a new object and steps frames of 0.1 s,
 * which makes the expected frames and values easy to work out by hand. The error tests parse data
 * alone and need no runtime.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;
using nlohmann::json;

namespace {

class Beat : public Component {
public:
    // Keeps the frame number as well as the event, so that a test can check when it fired and not
    // just how often.
    void OnBeat(const AnimationEvent& e) {
        frames.push_back(static_cast<int>(Time::FrameCount()));
        last = e;
    }
    // Takes no event, unlike OnBeat; the registry accepts both forms.
    void OnDone() { ++done; }
    std::vector<int> frames;
    AnimationEvent last;
    int done = 0;
};

// Initialising this constant runs the registration once, before main starts the tests.
const bool kAnimatorTestRegistered = [] {
    AnimationEventRegistry::Register<Beat>("OnBeat", &Beat::OnBeat);
    AnimationEventRegistry::Register<Beat>("OnDone", &Beat::OnDone);
    return true;
}();

// A straight-line curve in the shared curve JSON form.
json Line(float t0, float v0, float t1, float v1) {
    // With both tangents equal to the slope between the keys, the curve between them is a straight
    // line. The two times must differ, or this divides by zero. Line(0, 0, 0.5f, 90) has a slope
    // of 180 a second.
    const float slope = (v1 - v0) / (t1 - t0);
    return {{"keys", {{{"time", t0}, {"value", v0}, {"outTangent", slope}, {"inTangent", slope}},
                      {{"time", t1}, {"value", v1}, {"inTangent", slope}, {"outTangent", slope}}}}};
}

// On failure the parser's message goes into the test output and the result is null. The caller
// owns the controller; the animator gets a raw pointer, so the caller must keep it while frames
// are stepped.
std::unique_ptr<AnimatorController> Load(const json& j) {
    std::string error;
    auto c = AnimatorController::FromJson(j, error);
    EXPECT_NE(c, nullptr) << error;
    return c;
}

class Animators : public TestSupport::RuntimeFixture {
protected:
    // Beat sits on the same object as the animator, which is where the clip's events look for a
    // receiver. The name Door turns up in the log message for an event without one.
    Animator* Make(AnimatorController* c) {
        object = SceneObject::Create("Door");
        beat = object->AddComponent<Beat>();
        auto* a = object->AddComponent<Animator>();
        a->SetController(c);
        return a;
    }
    SceneObject* object = nullptr;
    Beat* beat = nullptr;
};

struct EventCase {
    const char* name;
    float speed, eventTime;
    bool loop;
    int frames;
    std::vector<int> expected;  // frames (0.1 s each) in which the event fires
};
// GoogleTest finds this through the type's own namespace and prints the case's name in place of
// its raw bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class AnimationEvents : public Animators, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimationEvents, FireOncePerLoopAtTheirTime) {
    const EventCase& c = GetParam();
    // One state and no defaultState, so the animator starts in Idle. The clip is 1 s long, which
    // is ten frames at normal speed.
    auto controller = Load({{"clips", {{{"name", "Idle"}, {"length", 1.0}, {"loop", c.loop},
                                         {"events", {{{"time", c.eventTime}, {"function", "OnBeat"}, {"int", 7}}}}}}},
                            {"states", {{{"name", "Idle"}, {"clip", "Idle"}}}}});
    Animator* a = Make(controller.get());
    a->speed = c.speed;
    Step(c.frames);
    EXPECT_EQ(beat->frames, c.expected);
    // With no event expected, last still holds its default and there is nothing to compare.
    if (!c.expected.empty()) {
        EXPECT_EQ(beat->last.intParameter, 7);
    }
}

// Frame n covers the time from (n - 1) * 0.1 to n * 0.1 at speed 1. An event at 0.45 thus falls in
// frame 5 and, when looping, again ten frames later. At double speed a frame covers 0.2 s and a
// loop takes five frames, giving 3, 8 and 13. An event at 0 fires in the first frame of a loop,
// and one at the very end of a clip that does not loop still fires, in frame 10.
const EventCase kEventCases[] = {
    {"MidClipEveryLoop", 1.0f, 0.45f, true, 35, {5, 15, 25, 35}},
    {"AtStartEveryLoop", 1.0f, 0.0f, true, 25, {1, 11, 21}},
    {"DoubleSpeed", 2.0f, 0.45f, true, 16, {3, 8, 13}},
    {"OnceWithoutLoop", 1.0f, 0.45f, false, 40, {5}},
    {"AtTheEndWithoutLoop", 1.0f, 1.0f, false, 40, {10}},
    {"StoppedAnimatorFiresNothing", 0.0f, 0.45f, true, 20, {}},
};
// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Animation, AnimationEvents, ::testing::ValuesIn(kEventCases),
                         [](const auto& info) { return std::string(info.param.name); });

const json kDoor = {
    {"parameters", {{{"name", "Open"}, {"type", "bool"}}, {{"name", "Slam"}, {"type", "trigger"}}, {{"name", "Speed"}, {"type", "float"}, {"default", 1.5}}}},
    {"clips", {{{"name", "Closed"}, {"length", 1.0}, {"loop", true}},
               {{"name", "Opening"}, {"length", 0.5}, {"events", {{{"time", 0.5}, {"function", "OnDone"}}}},
                {"curves", {{{"path", "Hinge"}, {"property", "localEulerAngles.y"}, {"curve", Line(0, 0, 0.5f, 90)}}}}}}},
    {"states", {{{"name", "Closed"}, {"clip", "Closed"}}, {{"name", "Opening"}, {"clip", "Opening"}}, {{"name", "Open"}}}},
    {"defaultState", "Closed"},
    {"transitions", {{{"from", "Closed"}, {"to", "Opening"}, {"conditions", {{{"parameter", "Open"}, {"mode", "if"}}}}},
                     {{"from", "Opening"}, {"to", "Open"}, {"hasExitTime", true}, {"exitTime", 1.0}},
                     {{"from", "*"}, {"to", "Closed"}, {"conditions", {{{"parameter", "Slam"}, {"mode", "if"}}}}}}},
};

TEST_F(Animators, TransitionsFollowParametersExitTimesAndTriggers) {
    auto controller = Load(kDoor);
    Animator* a = Make(controller.get());
    // Must be a child of the animated object with this name, because the curve finds its target by
    // the path Hinge.
    SceneObject* hinge = SceneObject::Create("Hinge", object);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
    Step(3);
    EXPECT_TRUE(a->IsInState("Closed"));
    a->SetBool("Open", true);
    Step();
    EXPECT_TRUE(a->IsInState("Opening"));
    // The step that entered Opening did not advance its clip, so three more frames make 0.3 s: 0.3
    // * 180 = 54 degrees.
    Step(3);
    EXPECT_NEAR(Rotation::ToEuler(hinge->GetTransform()->GetLocalRotation()).y, 54.0f, 0.1f);
    Step(2);  // reaches the end: the event fires and the exit time lets it go on
    EXPECT_EQ(beat->done, 1);
    EXPECT_TRUE(a->IsInState("Open"));
    // The clip does not loop and the state has been left, so OnDone must not fire again.
    Step(5);
    EXPECT_EQ(beat->done, 1);
    a->SetTrigger("Slam");
    Step();
    EXPECT_TRUE(a->IsInState("Closed"));
    // The trigger was used up, while the bool still holds: it opens again next frame.
    Step();
    EXPECT_TRUE(a->IsInState("Opening"));
    // Takes effect without a step: the default state is active again and the parameters are back
    // at their defaults, so Open no longer holds.
    a->Rebind();
    EXPECT_TRUE(a->IsInState("Closed"));
    EXPECT_FALSE(a->GetBool("Open"));
}

TEST_F(Animators, UnknownParametersAndReceiversAreLogged) {
    // Created before the controller loads, so the exact comparison below would also catch a
    // message logged while loading.
    TestSupport::LogCapture log;
    auto controller = Load({{"parameters", {{{"name", "Open"}, {"type", "bool"}}}},
                            {"clips", {{{"name", "C"}, {"length", 1.0}, {"events", {{{"time", 0.0}, {"function", "OnNobody"}}}}}}},
                            {"states", {{{"name", "S"}, {"clip", "C"}}}}});
    Animator* a = Make(controller.get());
    // Misspelt on purpose. Setting and reading an unknown parameter each log a message, and the
    // read gives false; SetFloat on a bool logs a different one.
    a->SetBool("Opne", true);
    a->SetFloat("Open", 2.0f);
    EXPECT_FALSE(a->GetBool("Opne"));
    // The event sits at time 0, so it fires in this first frame, after the parameter messages.
    Step();
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Parameter 'Opne' does not exist.", "Parameter 'Open' is not a float.",
                                                        "Parameter 'Opne' does not exist.",
                                                        "AnimationEvent 'OnNobody' on 'Door' has no receiver"}));
}

TEST_F(Animators, ClipCurvesDriveTheTransform) {
    // These curves have no path, so they drive the animator's own object. The scale curve is flat
    // at 3, which differs from the default scale of 1 and so shows that it was applied.
    auto controller = Load({{"clips", {{{"name", "Bob"}, {"length", 1.0}, {"loop", true},
                                        {"curves", {{{"property", "localPosition.y"}, {"curve", Line(0, 0, 1, 2)}},
                                                    {{"property", "localScale.x"}, {"curve", Line(0, 3, 1, 3)}}}}}}},
                            {"states", {{{"name", "Bob"}, {"clip", "Bob"}}}}});
    Make(controller.get());
    // After 0.4 s the line from 0 to 2 stands at 0.8. Eleven more frames reach 1.5 s, which wraps
    // to 0.5 s and gives 1.0.
    Step(4);
    EXPECT_NEAR(object->GetTransform()->GetLocalPosition().y, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalScale().x, 3.0f);
    Step(11);  // 1.5 s: halfway through the second loop
    EXPECT_NEAR(object->GetTransform()->GetLocalPosition().y, 1.0f, 1e-4f);
}

struct BadController {
    const char* name;
    json data;
    const char* error;
};
// Prints the case's name in a failure instead of the whole JSON.
void PrintTo(const BadController& c, std::ostream* os) { *os << c.name; }
class ControllerErrors : public ::testing::TestWithParam<BadController> {};

// Bad data must give a null controller and a message that begins with the path of the faulty
// field. Comparing the full text fixes the indices in that path, which count from 0.
TEST_P(ControllerErrors, NameTheField) {
    std::string error;
    EXPECT_EQ(AnimatorController::FromJson(GetParam().data, error), nullptr);
    EXPECT_EQ(error, GetParam().error);
}

// Cases about clips and parameters still carry a plain state A, so that they do not fail for
// having no states. MissingName also refers to a clip that does not exist, yet the missing name is
// what gets reported. An event at 2.0 in a clip of length 1.0 is refused, while the event cases
// above show that one exactly at the end is accepted.
const BadController kBadControllers[] = {
    {"NoStates", json::object(), "states: at least one state is needed"},
    {"UnknownClip", {{"states", {{{"name", "A"}}, {{"name", "B"}, {"clip", "Walk"}}}}}, "states[1].clip: unknown clip \"Walk\""},
    {"UnknownType", {{"parameters", {{{"name", "P"}, {"type", "vector"}}}}, {"states", {{{"name", "A"}}}}},
     "parameters[0].type: unknown type \"vector\""},
    {"TransitionToNowhere", {{"states", {{{"name", "A"}}}}, {"transitions", {{{"from", "A"}, {"to", "B"}}}}},
     "transitions[0].to: unknown state \"B\""},
    {"ConditionOnUnknownParameter",
     {{"states", {{{"name", "A"}}}}, {"transitions", {{{"from", "*"}, {"to", "A"}, {"conditions", {{{"parameter", "X"}, {"mode", "if"}}}}}}}},
     "transitions[0].conditions[0].parameter: unknown parameter \"X\""},
    {"EventPastTheEnd",
     {{"clips", {{{"name", "C"}, {"length", 1.0}, {"events", {{{"time", 2.0}, {"function", "F"}}}}}}}, {"states", {{{"name", "A"}}}}},
     "clips[0].events[0].time: outside the clip's length"},
    {"MissingName", {{"states", {{{"clip", "C"}}}}}, "states[0].name: missing"},
    {"LengthNotANumber", {{"clips", {{{"name", "C"}, {"length", "long"}}}}, {"states", {{{"name", "A"}}}}}, "clips[0].length: expected a number"},
    {"UnknownCurveProperty",
     {{"clips", {{{"name", "C"}, {"curves", {{{"property", "colour"}, {"curve", json::object()}}}}}}}, {"states", {{{"name", "A"}}}}},
     "clips[0].curves[0].property: unknown property \"colour\""},
};
INSTANTIATE_TEST_SUITE_P(Animation, ControllerErrors, ::testing::ValuesIn(kBadControllers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
