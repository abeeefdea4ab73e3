/*
 * Checks how presses are reported around a screen notch and over UI, and how the safe area object
 * is created and resized. Most tests build a small scene with a notch and a button, attach a
 * player that feeds scripted input, and then step the runtime; answers are read after each step
 * because they hold for one frame. The last tests look at the object's life: repeated setup,
 * creation by the startup hooks, and creation anew after a scene unload.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Input/InputScriptPlayer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Kerno/SafeArea/SafeAreaInput.h"

using namespace Engine;
using Ombrix::Kerno::SafeArea::SafeAreaInput;

namespace {

// A 1000 x 2000 screen whose top 100 pixels are a notch, with a button at the centre
// (400-600 x 950-1050).
struct NotchScene {
    // Must stay the first member: the input reference below is taken from it, and members are
    // initialised in order of declaration.
    Runtime runtime;
    Input& input = runtime.GetService<Input>();
    SafeAreaInput* safeArea = nullptr;
    int clicks = 0;

    NotchScene() {
        input.SetScreenSize({1000, 2000});
        // The arguments are x, y, width and height with y growing upwards, so the strip from y =
        // 1900 to 2000 is left out.
        input.SetSafeArea(Rect(0, 0, 1000, 1900));
        safeArea = SafeAreaInput::Setup();
        auto* canvas = SceneObject::Create("HUD");
        canvas->AddComponent<Canvas>();
        auto* button = SceneObject::Create("Button", canvas);
        RectTransform::Ensure(button)->SetSizeDelta({200, 100});
        button->AddComponent<Image>();
        // The listener captures this object's address, so the scene has to stay where it was built
        // while the button can still be clicked.
        button->AddComponent<Button>()->OnClick.AddListener([this] { ++clicks; });
    }
};

::testing::AssertionResult Near(glm::vec3 a, glm::vec2 b) {
    // Compares x and y to within 0.01 of a pixel and ignores z.
    if (std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// One point free of both notch and button, one above the safe limit of y = 1900, and the centre of
// the button.
constexpr glm::vec2 kOpen{500, 500}, kNotch{500, 1950}, kOnButton{500, 1000};

// The length of the down string sets how many frames run, so the up string needs the same length.
struct PressCase {
    const char* name;
    std::function<void(InputScript&)> input;
    bool notOverUI;
    std::string down, up;  // per frame: 1 true, 0 false
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class SafeAreaPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P(SafeAreaPresses, AnswerPerFrame) {
    NotchScene s;
    InputScript script;
    GetParam().input(script);
    // Created before the first step, so that the script's first action falls in frame 1.
    InputScriptPlayer player(s.input, script);
    std::string down, up;
    for (std::size_t i = 0; i < GetParam().down.size(); ++i) {
        s.runtime.Step();
        // Both answers are asked after the step of each frame, since a press or release counts
        // only in the frame where it happens.
        down += s.safeArea->MouseDown(GetParam().notOverUI) ? '1' : '0';
        up += s.safeArea->MouseUp(GetParam().notOverUI) ? '1' : '0';
    }
    EXPECT_EQ(down, GetParam().down);
    EXPECT_EQ(up, GetParam().up);
}

// In the first row the press comes in frame 1, two frames of waiting follow, and the release comes
// in frame 4, hence 10000 and 00010. Press and release are judged apart: a drag that starts in the
// notch reports no press, but its release inside counts. In the last row finger 0 stays down, so
// the release of finger 1 reports nothing.
const PressCase kPressCases[] = {
    {"OnlyThePressFrameCounts", [](InputScript& s) { s.Press(kOpen).Wait(2).Release(); }, true, "10000", "00010"},
    {"PressInTheNotch", [](InputScript& s) { s.Tap(kNotch); }, false, "000", "000"},
    {"PressInTheNotchWithNotOverUI", [](InputScript& s) { s.Tap(kNotch); }, true, "000", "000"},
    {"DragOutOfTheNotchReleasesInside", [](InputScript& s) { s.Press(kNotch).Drag({kNotch, kOpen}, 2).Release(); }, true,
     "00000", "00010"},
    {"PressOnAButtonWithNotOverUI", [](InputScript& s) { s.Tap(kOnButton); }, true, "000", "000"},
    {"PressOnAButtonWithoutNotOverUI", [](InputScript& s) { s.Tap(kOnButton); }, false, "100", "010"},
    {"SecondFingerIsNotThePointer", [](InputScript& s) { s.Press(kOpen, 0).Press({700, 700}, 1).Release(1); }, true,
     "1000", "0000"},
};
// GoogleTest puts these names into the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(SafeArea, SafeAreaPresses, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeAreaInput, PressOnAButtonStillClicksIt) {
    NotchScene s;
    InputScriptPlayer player(s.input, InputScript().Tap(kOnButton));
    // A tap presses in one frame and releases in the next; the third frame is spare. The click
    // must still arrive with the safe area object in the scene.
    s.runtime.RunFrames(3);
    EXPECT_EQ(s.clicks, 1);
}

TEST(SafeAreaInput, MousePositionIsThePrimaryPointer) {
    NotchScene s;
    InputScriptPlayer player(s.input, InputScript().Press({12, 34}));
    s.runtime.Step();
    EXPECT_EQ(s.safeArea->MousePosition(), glm::vec3(12, 34, 0));
}

TEST(SafeAreaInput, PanelFollowsTheSafeArea) {
    NotchScene s;
    s.runtime.Step();
    auto corners = s.safeArea->SafeArea->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, which together fix the whole
    // rectangle.
    EXPECT_TRUE(Near(corners[0], {0, 0}));
    EXPECT_TRUE(Near(corners[2], {1000, 1900}));
    // The upper right corner is the origin plus the size: 40 + 920 = 960 and 60 + 1800 = 1860.
    s.input.SetSafeArea(Rect(40, 60, 920, 1800));
    // The panel is read again only after another frame has had the chance to apply the new area.
    s.runtime.Step();
    corners = s.safeArea->SafeArea->GetWorldCorners();
    EXPECT_TRUE(Near(corners[0], {40, 60}));
    EXPECT_TRUE(Near(corners[2], {960, 1860}));
}

TEST(SafeAreaInput, SetupMakesOneInstanceAndOneEventSystem) {
    Runtime runtime;
    SceneObject* existing = SceneObject::Create("Existing");
    existing->AddComponent<EventSystem>();
    existing->SetActive(false);  // inactive ones count too
    SafeAreaInput* first = SafeAreaInput::Setup();
    SafeAreaInput* second = SafeAreaInput::Setup();
    EXPECT_EQ(first, second);
    EXPECT_EQ(runtime.GetScenes().GetActiveScene().FindAll<SafeAreaInput>().size(), 1u);
    EXPECT_EQ(runtime.GetScenes().GetActiveScene().FindAll<EventSystem>().size(), 1u);
    // The second Setup must not add its parts to the existing object again.
    EXPECT_EQ(first->GetSceneObject()->GetComponents<Canvas>().size(), 1u);
}

TEST(SafeAreaInput, StartupCreatesItWithAnEventSystemAndASceneChangeRecreatesIt) {
    Runtime runtime;
    // Nothing here calls Setup, so the instance and the event system can only come from the
    // startup hooks.
    runtime.RunStartupHooksOnce();
    ASSERT_NE(SafeAreaInput::Instance(), nullptr);
    Scene& scene = runtime.GetScenes().GetActiveScene();
    ASSERT_NE(scene.FindRoot("EventSystem"), nullptr);
    EXPECT_NE(scene.FindRoot("EventSystem")->GetComponent<EventSystem>(), nullptr);
    runtime.GetScenes().UnloadAllButPersistent();
    // Instance only looks and returns null after the unload, while Get creates what is missing.
    // The object is thus not kept in the persistent scene.
    EXPECT_EQ(SafeAreaInput::Instance(), nullptr);
    SafeAreaInput& again = SafeAreaInput::Get();
    EXPECT_TRUE(again.SafeArea.IsAlive());
    // A second Get must find the object just made and not build another.
    EXPECT_EQ(&SafeAreaInput::Get(), &again);
    EXPECT_NE(EventSystem::Current(), nullptr);
}

}  // namespace
