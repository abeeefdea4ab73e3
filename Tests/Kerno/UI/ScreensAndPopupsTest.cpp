/*
 * Drives screens, popups, tabs and a timed message through simulated frames and taps, then checks
 * the state they leave on their canvases. Each test builds its objects inactive, sets the
 * component fields and only then activates them, so that the wiring is in place when the
 * components wake. After that, calls such as Show or a tap start the behaviour, and Step lets the
 * frames pass that its animations need. Popups share one stack, reached through
 * PopupManager::Instance(), so the tests hide or destroy every popup that entered it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Kerno/UI/AutoDisposeMessage.h"
#include "Kerno/UI/Popup.h"
#include "Kerno/UI/PopupManager.h"
#include "Kerno/UI/TabGroup.h"
#include "Kerno/UI/UIScreen.h"
#include "Tests/Kerno/UI/UiFixture.h"

namespace {

using namespace Ombrix::Kerno::UI;

// A screen whose show and hide animations take a few frames and note what happened.
class RecordingScreen : public UIScreen {
public:
    // Borrowed from the test, which must set it before an animation runs; both routines use it
    // without a null check.
    std::vector<std::string>* events = nullptr;

protected:
    // The first entry comes before either NextFrame wait and the last one after both, so the
    // animation ends only if the test steps frames. The canvas state in the text shows that the
    // canvas is already on when the animation begins.
    Engine::Routine Show() override {
        events->push_back(std::string("show starts, canvas ") + (Canvas->IsEnabled() ? "on" : "off"));
        co_await Engine::NextFrame();
        co_await Engine::NextFrame();
        events->push_back("show ends");
    }
    // The canvas state is noted on both sides of the wait because the canvas has to stay on until
    // the animation is over; turned off earlier, the animation would play unseen.
    Engine::Routine Hide() override {
        events->push_back(std::string("hide starts, canvas ") + (Canvas->IsEnabled() ? "on" : "off"));
        co_await Engine::NextFrame();
        events->push_back(std::string("hide ends, canvas ") + (Canvas->IsEnabled() ? "on" : "off"));
    }
};

class ScreensAndPopups : public KernoTests::UiFixture {
protected:
    // Builds a root that holds the popup, a canvas object below it, and a background and a panel
    // below that. `backgroundOut` may be null; otherwise it receives the background object.
    Popup* MakePopup(const std::string& name, Engine::SceneObject** backgroundOut = nullptr) {
        auto* root = MakeElement(nullptr, name, {0, 0}, {1080, 1920});
        // A popup that wakes without its canvas and background logs errors and stays inert, so the
        // root is activated only after both fields are set.
        root->SetActive(false);
        auto* canvasObject = MakeElement(root, "Canvas", {0, 0}, {1080, 1920});
        auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
        auto* background = MakeElement(canvasObject, "Background", {0, 0}, {1080, 1920}, true);
        // Made after the full-size background so that it lies on top of it and takes the taps in
        // the middle. Centred on a 1080 x 1920 screen, it covers x 240 to 840 and y 760 to 1160.
        MakeElement(canvasObject, "Panel", {0, 0}, {600, 400}, true);
        auto* popup = root->AddComponent<Popup>();
        popup->Canvas = canvas;
        popup->BackgroundImage = background->GetComponent<Engine::Image>();
        root->SetActive(true);
        if (backgroundOut) *backgroundOut = background;
        return popup;
    }
};

TEST_F(ScreensAndPopups, AScreenStartsHiddenAndShowsAndHidesInOrder) {
    std::vector<std::string> events;
    auto* canvas = MakeCanvas("Screen");
    auto* object = canvas->GetSceneObject();
    object->SetActive(false);
    auto* screen = object->AddComponent<RecordingScreen>();
    screen->Canvas = canvas;
    screen->events = &events;
    screen->OnShow.AddListener([&] { events.push_back("OnShow"); });
    screen->OnHide.AddListener([&] { events.push_back("OnHide"); });
    object->SetActive(true);
    EXPECT_FALSE(canvas->IsEnabled());
    EXPECT_TRUE(events.empty());  // hidden at creation, without OnHide

    // This is the screen's own SetActive, which plays the animations; the object itself is already
    // active and stays so.
    screen->SetActive(true);
    // Show waits for two frames and OnShow follows its end, so three frames cover both.
    Step(3);
    screen->SetActive(false);
    Step(2);
    const std::vector<std::string> expected = {"show starts, canvas on", "show ends", "OnShow", "hide starts, canvas on",
                                               "hide ends, canvas on", "OnHide"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(canvas->IsEnabled());
}

TEST_F(ScreensAndPopups, PopupsStackFromTheStartingOrderAndStartAgainOnceClosed) {
    Popup* a = MakePopup("A");
    Popup* b = MakePopup("B");
    int hides = 0;
    a->OnHide.AddListener([&] { ++hides; });
    EXPECT_FALSE(a->Canvas->IsEnabled());
    a->Show();
    b->Show();
    // The first popup shown takes order 100 and the next one 101, which puts the newer popup on
    // top.
    EXPECT_EQ(a->Canvas->sortingOrder, 100);
    EXPECT_EQ(b->Canvas->sortingOrder, 101);
    EXPECT_TRUE(a->Canvas->overrideSorting);
    b->Hide();
    a->Hide();
    // The listener is on `a` alone, so hiding `b` adds nothing to the count.
    EXPECT_EQ(hides, 1);
    b->Show();
    // The order depends on what is open now, not on how many popups were ever shown: with both
    // closed, `b` gets 100 again and not 102.
    EXPECT_EQ(b->Canvas->sortingOrder, 100);
    b->Hide();
}

TEST_F(ScreensAndPopups, APopupDestroyedWhileShownLeavesTheStack) {
    Popup* a = MakePopup("A");
    a->Show();
    // Destroyed without a Hide, the popup still has to leave the stack. An entry left behind would
    // refer to a dead object and push the next popup to 101.
    Engine::DestroyNow(a->GetSceneObject());
    EXPECT_TRUE(PopupManager::Instance().ActivePopups().empty());
    Popup* b = MakePopup("B");
    b->Show();
    EXPECT_EQ(b->Canvas->sortingOrder, 100);
    b->Hide();
}

TEST_F(ScreensAndPopups, ABackgroundTapClosesWithOneTapButTheContentDoesNot) {
    Engine::SceneObject* background = nullptr;
    Popup* popup = MakePopup("Settings", &background);
    popup->SetAutoDispose(true);  // twice: still one listener
    EXPECT_NEAR(background->GetComponent<Engine::Image>()->GetColor().a, 110.0f / 255.0f, 1e-5f);
    popup->Show();
    Step();
    // Taps are given in screen pixels while elements are placed from the centre, so this point is
    // the middle of the screen.
    TapAt({540, 960});  // the panel
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(FeltCount(Engine::HapticPattern::MediumImpact), 0);
    TapAt({60, 60});  // the dim corner
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->Canvas->IsEnabled());
    // One impact, not two, shows that a single tap ran a single listener.
    EXPECT_EQ(FeltCount(Engine::HapticPattern::MediumImpact), 1);

    popup->SetAutoDispose(false);
    popup->Show();
    TapAt({60, 60});
    EXPECT_TRUE(popup->IsShown());
    // The tap left the popup open, so it is hidden by hand to take it off the stack.
    popup->Hide();
}

TEST_F(ScreensAndPopups, APopupWithoutCanvasOrBackgroundStaysInert) {
    auto* object = MakeElement(nullptr, "Broken");
    object->SetActive(false);
    Popup* popup = object->AddComponent<Popup>();
    object->SetActive(true);
    EXPECT_EQ(Errors().size(), 2u);
    // Show has to do nothing here; a popup with no canvas must not enter the stack, where its
    // sorting order would be set.
    popup->Show();
    EXPECT_TRUE(PopupManager::Instance().ActivePopups().empty());
}

TEST_F(ScreensAndPopups, TabsPairByIndexAndReportAMismatch) {
    auto* canvas = MakeCanvas("Shop");
    auto* root = canvas->GetSceneObject();
    root->SetActive(false);
    auto* group = root->AddComponent<TabGroup>();
    std::vector<TabButton*> buttons;
    std::vector<Engine::SceneObject*> panels;
    for (int i = 0; i < 3; ++i) {
        // The tabs stand at x = -300, 0 and 300 from the centre, which is 240, 540 and 840 on the
        // screen.
        auto* b = MakeElement(root, "Tab" + std::to_string(i), {-300.0f + 300.0f * i, 800}, {200, 100}, true);
        b->AddComponent<Engine::Button>();
        buttons.push_back(b->AddComponent<TabButton>());
    }
    for (int i = 0; i < 2; ++i) {
        auto* p = MakeElement(root, "Panel" + std::to_string(i), {0, 0}, {100, 100});
        p->AddComponent<TabPanel>();
        panels.push_back(p);
    }
    root->SetActive(true);
    Step();
    EXPECT_EQ(Errors(), std::vector<std::string>{"The number of tab buttons and panels does not match. TabButtons(3) - TabPanel(2)"});
    // The mismatch is reported but does not stop the group: the first tab is still selected and
    // its panel shown.
    EXPECT_EQ(group->GetSelectedTab(), buttons[0]);
    EXPECT_TRUE(panels[0]->IsActiveSelf());
    EXPECT_FALSE(panels[1]->IsActiveSelf());
    TapAt({540 + 300, 960 + 800});  // the third tab has no panel
    EXPECT_EQ(group->GetSelectedTab(), buttons[2]);
    // Selecting a tab closes the other panels even when it has none of its own, so index 2 leaves
    // both of them off.
    EXPECT_FALSE(panels[0]->IsActiveSelf());
    EXPECT_FALSE(panels[1]->IsActiveSelf());
}

TEST_F(ScreensAndPopups, ASecondMessageRestartsFromTheBottomAndAloneMovesIt) {
    auto* canvas = MakeCanvas("Messages");
    auto* object = MakeElement(canvas->GetSceneObject(), "Message", {0, -200}, {800, 100});
    object->SetActive(false);
    auto* text = MakeElement(object, "Text")->AddComponent<Engine::Text>();
    auto* message = object->AddComponent<AutoDisposeMessage>();
    message->messageText = text;
    message->canvas = canvas;
    message->canvasGroup = object->AddComponent<Engine::CanvasGroup>();
    object->SetActive(true);
    Step();
    EXPECT_FALSE(canvas->IsEnabled());
    // MakeCanvas left the order at 0, so the message raised it itself, well above popups, which
    // start at 100.
    EXPECT_EQ(canvas->sortingOrder, 1000);
    auto* rect = object->GetComponent<Engine::RectTransform>();

    message->Show("Locked!");
    StepSeconds(1.0);
    const float halfway = rect->GetAnchoredPosition().y;
    EXPECT_GT(halfway, -200.0f);
    message->Show("Insufficient funds");
    EXPECT_EQ(text->text, "Insufficient funds");
    // Checked before any frame passes: Show itself puts the message back at its built position and
    // makes it opaque again.
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, -200.0f);
    EXPECT_FLOAT_EQ(message->canvasGroup->alpha, 1.0f);
    Step();
    // One frame of the new drift is far less than the second the first one had. Were the first
    // still running, it would put the message at or above `halfway`.
    EXPECT_LT(rect->GetAnchoredPosition().y, halfway);  // the first drift no longer writes
    StepSeconds(2.1);
    // The whole drift is 100 units, from -200 to -100, and the fade is complete by then.
    EXPECT_NEAR(rect->GetAnchoredPosition().y, -100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(message->canvasGroup->alpha, 0.0f);
    // The message is hidden by its alpha alone; the canvas stays on after the fade.
    EXPECT_TRUE(canvas->IsEnabled());
}

}  // namespace

ENGINE_CONTENT_TYPE(RecordingScreen) { type.Base<UIScreen>(); }
