/*
 * Plays scripted finger input through a running UI scene and checks what the widgets make of it.
 * ButtonScene builds a button inside a scroll view and adds an event system with its input module;
 * an InputScriptPlayer then feeds presses, drags and releases into the scene's input while frames
 * run. The click table covers a single button under different setups and gestures, and the
 * remaining tests look at pointer queries, click listeners, button tint and scrolling. Positions
 * are screen pixels with y up, on a 1000 x 2000 screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Input/InputScript.h"
#include "Engine/Input/InputScriptPlayer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/PointerClickListener.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/StandaloneInputModule.h"
#include "Tests/Engine/UI/UiTestScene.h"

using namespace Engine;

namespace {

// A button (200 x 100 at the screen centre, 500, 1000) inside a horizontal scroll view.
struct ButtonScene {
    UiTest::Scene s;
    // Members are built in the order they are declared, and each object below needs its parent to
    // exist, so this order matters.
    Canvas* canvas = s.MakeCanvas("Canvas");
    SceneObject* view = s.MakeElement(canvas->GetSceneObject(), "View", {0, 0}, {1000, 400}, true);
    // The content is twice as wide as the view and shifted 500 right, so it spans x 0 to 2000 and
    // its left edge meets that of the view: the scroll start.
    SceneObject* content = s.MakeElement(view, "Content", {500, 0}, {2000, 400});
    // The content's centre is at x 1000, so -500 brings the button back to 500.
    SceneObject* buttonObject = s.MakeElement(content, "Button", {-500, 0}, {200, 100}, true);
    Button* button = buttonObject->AddComponent<Button>();
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    int clicks = 0;

    ButtonScene() {
        auto* es = SceneObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>();
        scroll->content = content->GetComponent<RectTransform>();
        scroll->vertical = false;
        // The listener captures this, so a ButtonScene must not be copied or moved.
        button->OnClick.AddListener([this] { ++clicks; });
    }
    // The player stays alive while the frames run. The extra frame leaves time after the script's
    // last event for its effects to arrive.
    void Play(const InputScript& script, int extraFrames = 1) {
        InputScriptPlayer player(s.input, script);
        s.runtime.RunFrames(script.FrameCount() + extraFrames);
    }
};

// One row: setup changes a fresh scene, input fills an empty script, and clicks is the count
// expected once the script has played.
struct ClickCase {
    const char* name;
    std::function<void(ButtonScene&)> setup;
    std::function<void(InputScript&)> input;
    int clicks;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ButtonClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClicks, CountAsExpected) {
    ButtonScene b;
    GetParam().setup(b);
    InputScript script;
    GetParam().input(script);
    b.Play(script);
    EXPECT_EQ(b.clicks, GetParam().clicks);
}

void Nothing(ButtonScene&) {}
// The button covers x 400 to 600 and y 950 to 1050, so this point is well inside it but off its
// centre.
void TapOnButton(InputScript& s) { s.Tap({520, 1010}); }

// A click needs press and release on the button: y 1500 lies outside it. Moving 40 px turns the
// press into a drag of the scroll view and cancels the click, while a jitter of 5 px across and 2
// px up stays below the threshold. Both points of TwoTaps are on the button.
const ClickCase kClickCases[] = {
    {"TapClicks", Nothing, TapOnButton, 1},
    {"HoldingThenReleasingClicksOnce", Nothing, [](InputScript& s) { s.Press({520, 1010}).Wait(5).Release(); }, 1},
    {"ReleaseOutsideDoesNotClick", Nothing,
     [](InputScript& s) { s.Press({520, 1010}).AddFrame({{PointerEventType::Up, 0, {520, 1500}}}); }, 0},
    {"PressOutsideReleaseOnDoesNotClick", Nothing,
     [](InputScript& s) { s.Press({520, 1500}).AddFrame({{PointerEventType::Up, 0, {520, 1010}}}); }, 0},
    {"NotInteractable", [](ButtonScene& b) { b.button->interactable = false; }, TapOnButton, 0},
    {"GroupNotInteractable", [](ButtonScene& b) { b.content->AddComponent<CanvasGroup>()->interactable = false; },
     TapOnButton, 0},
    {"CoveredByAnotherCanvas",
     [](ButtonScene& b) { b.s.MakeElement(b.s.MakeCanvas("Popup", 5)->GetSceneObject(), "Blocker", {0, 0}, {1000, 2000}, true); },
     TapOnButton, 0},
    {"DragPastThresholdCancelsClick", Nothing,
     [](InputScript& s) { s.Press({520, 1010}).Drag({{560, 1010}}, 2).Release(); }, 0},
    {"SmallJitterStillClicks", Nothing, [](InputScript& s) { s.Press({520, 1010}).Drag({{525, 1012}}, 2).Release(); }, 1},
    {"TwoTaps", Nothing, [](InputScript& s) { s.Tap({520, 1010}).Tap({450, 980}); }, 2},
};
INSTANTIATE_TEST_SUITE_P(UI, ButtonClicks, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventSystem, PointerOverUiFollowsTheFinger) {
    ButtonScene b;
    auto* es = EventSystem::Current();
    ASSERT_NE(es, nullptr);
    // Finger 0 lands on the button and finger 1 at (10, 10), below the view, which covers y 800 to
    // 1200.
    InputScriptPlayer player(b.s.input, InputScript().Press({520, 1010}).Press({10, 10}, 1));
    b.s.runtime.RunFrames(2);
    EXPECT_TRUE(es->IsPointerOverUI(0));
    EXPECT_FALSE(es->IsPointerOverUI(1));
    EXPECT_FALSE(es->IsPointerOverUI(7));  // no such finger
    // Without a finger id, one finger over the UI is enough, even though finger 1 is not.
    EXPECT_TRUE(es->IsPointerOverUI());
}

TEST(EventSystem, ClickListenerHearsClicksOnItsObjectAndChildren) {
    ButtonScene b;
    std::vector<std::string> heard;
    auto* listener = b.view->AddComponent<PointerClickListener>();
    listener->OnClick.AddListener([&](const PointerEventData& d) { heard.push_back(d.hitObject->GetName()); });
    b.button->SetEnabled(false);  // no button handler below: the view's listener is the nearest
    // The disabled button's image still takes the first hit, so hitObject is the Button although
    // the listener sits on the View. The second tap is left of the button and hits the view
    // itself.
    b.Play(InputScript().Tap({520, 1010}).Tap({100, 1000}));
    EXPECT_EQ(heard, (std::vector<std::string>{"Button", "View"}));
    EXPECT_EQ(b.clicks, 0);
}

TEST(Button, TintFollowsPressAndInteractable) {
    ButtonScene b;
    auto* image = b.buttonObject->GetComponent<Image>();
    // The script has no release, so the finger stays down through the steps below.
    InputScriptPlayer player(b.s.input, InputScript().Press({520, 1010}));
    b.s.runtime.RunFrames(2);
    EXPECT_EQ(image->GetTint(), b.button->pressedColor);
    // Switching the transition off puts the tint back to white at the next step, although the
    // button is still held.
    b.button->transition = ButtonTransition::None;
    b.s.runtime.Step();
    EXPECT_EQ(image->GetTint(), Color::White());
    b.button->transition = ButtonTransition::ColorTint;
    b.button->interactable = false;
    b.s.runtime.Step();
    // Not being interactable wins over being pressed.
    EXPECT_EQ(image->GetTint(), b.button->disabledColor);
}

// The scroll range is content width minus view width, 2000 - 1000 = 1000. Position 0 is x 500, so
// 1 gives 500 - 1000 = -500 and 0.25 gives 500 - 250 = 250.
TEST(ScrollRect, NormalisedPositionReadsAndSetsTheContentOffset) {
    ButtonScene b;
    EXPECT_FLOAT_EQ(b.scroll->GetHorizontalNormalizedPosition(), 0.0f);
    b.scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(b.content->GetComponent<RectTransform>()->GetAnchoredPosition().x, -500.0f, 0.01f);
    b.scroll->SetHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(b.content->GetComponent<RectTransform>()->GetAnchoredPosition().x, 250.0f, 0.01f);
    EXPECT_NEAR(b.scroll->GetHorizontalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST(ScrollRect, DragScrollsAndElasticEdgeSpringsBack) {
    ButtonScene b;
    auto* content = b.content->GetComponent<RectTransform>();
    InputScript script;
    // Drag left by 320 (the drag starts at the first step, 80 px on), then right past the start
    // edge, then let go.
    script.Press({800, 900}).Drag({{800, 900}, {480, 900}}, 4).Drag({{480, 900}, {980, 900}}, 2).Release();
    InputScriptPlayer player(b.s.input, script);
    // Five frames are the press and the four drag steps to x 720, 640, 560 and 480. The content
    // follows from 720 on, hence 240 rather than 320.
    b.s.runtime.RunFrames(5);
    EXPECT_NEAR(content->GetAnchoredPosition().x, 500.0f - 240.0f, 0.01f);
    b.s.runtime.RunFrames(2);
    // The finger is 260 past the edge: the content stretches, but less than the finger moved.
    const float stretched = content->GetAnchoredPosition().x;
    EXPECT_GT(stretched, 500.0f + 50.0f);
    EXPECT_LT(stretched, 500.0f + 200.0f);
    // Covers the release and the spring back; 0.5 px of the 1000 px range is 0.0005 in normalised
    // position, within the tolerance below.
    b.s.runtime.RunFrames(60);
    EXPECT_NEAR(content->GetAnchoredPosition().x, 500.0f, 0.5f);
    EXPECT_NEAR(b.scroll->GetHorizontalNormalizedPosition(), 0.0f, 0.001f);
}

}  // namespace
