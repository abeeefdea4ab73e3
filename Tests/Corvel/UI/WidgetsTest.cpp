/*
 * Drives the counter, progress bar, flash and confirm controls through simulated frames and checks
 * what they show at the start, on the way and at the end. Routines run on a separate runner
 * component, so a test can stop one by its handle, and a small wrapper raises a flag when the
 * wrapped routine ends. Time moves when a test steps it, so whatever is checked straight after a
 * start happened before the routine first waited.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/TypeBuilder.h"
#include "Corvel/UI/AnimatedCounter.h"
#include "Corvel/UI/ConfirmCancelControls.h"
#include "Corvel/UI/FlashEffect.h"
#include "Corvel/UI/ProgressBar.h"
#include "Engine/Core/Transform.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Text.h"
#include "Kerno/Haptics/HapticsManager.h"
#include "Tests/Kerno/UI/UiFixture.h"

namespace {

using namespace Ombrix::Corvel::UI;
using Ombrix::Kerno::Haptics::HapticsManager;

// Runs a routine on a component of its own and notes when it ended.
class WidgetRunner : public Engine::Component {};

class Widgets : public KernoTests::UiFixture {
protected:
    Widgets() {
        runnerObject = Engine::SceneObject::Create("WidgetRunner");
        runner = runnerObject->AddComponent<WidgetRunner>();
    }
    // The returned handle is needed just for stopping the routine early; a caller may drop it.
    Engine::RoutineHandle Run(Engine::Routine r) { return runner->StartRoutine(std::move(r)); }

    Engine::SceneObject* runnerObject = nullptr;
    WidgetRunner* runner = nullptr;
};

// Takes the routine by value so that it lives in this coroutine's frame while awaited. The bool
// must outlive the run, and it stays false if the routine is stopped.
Engine::Routine Flag(Engine::Routine inner, bool* done) {
    co_await std::move(inner);
    *done = true;
}

TEST_F(Widgets, ACounterShowsTheStartAtOnceCountsAndEndsOnTheTarget) {
    auto* canvas = MakeCanvas("Hud");
    auto* object = MakeElement(canvas->GetSceneObject(), "Money");
    object->SetActive(false);
    auto* text = object->AddComponent<Engine::Text>();
    // A scale other than 1, so that the check at the end shows the counter returns to the object's
    // own scale and not to a fixed one.
    object->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.0f});
    auto* counter = object->AddComponent<AnimatedCounter>();
    counter->Text = text;
    object->SetActive(true);

    struct Case {
        int from, to;
        const char* format;
        const char* first;
        const char* last;
    };
    // One case counts up and one counts down with text around the number, which the format must
    // keep.
    for (const Case c : {Case{0, 250, "{0}", "0", "250"}, Case{90, 10, "${0} left", "$90 left", "$10 left"}}) {
        SCOPED_TRACE(c.format);
        bool done = false;
        Run(Flag(counter->Count(c.from, c.to, c.format), &done));
        // No frame has passed yet, so the start value must already be on screen.
        EXPECT_EQ(text->text, c.first);
        std::vector<int> seen;
        // The limit of 40 frames makes a counter that never ends fail the check on done instead of
        // hanging the test.
        for (int frame = 0; frame < 40 && !done; ++frame) {
            Step();
            std::string digits;
            // Keeps the digits alone, so "$90 left" gives 90. The cast is needed because isdigit
            // is undefined for negative char values.
            for (char ch : text->text) if (std::isdigit(static_cast<unsigned char>(ch))) digits += ch;
            seen.push_back(std::stoi(digits));
        }
        EXPECT_TRUE(done);
        EXPECT_LE(seen.size(), 33u);  // 0.5 s at 60 frames a second, and the frame it resumes in
        EXPECT_EQ(text->text, c.last);
        // The values may repeat but not turn back. Counting down is checked by reading the list
        // from its end, where it must rise.
        EXPECT_TRUE(c.from < c.to ? std::is_sorted(seen.begin(), seen.end()) : std::is_sorted(seen.rbegin(), seen.rend()));
        EXPECT_EQ(object->GetTransform()->GetLocalScale(), glm::vec3(1.5f, 1.5f, 1.0f));
    }
}

TEST_F(Widgets, AMalformedFormatShowsTheRawTextAndLogsOnce) {
    auto* object = MakeElement(MakeCanvas("Hud")->GetSceneObject(), "Money");
    object->SetActive(false);
    auto* counter = object->AddComponent<AnimatedCounter>();
    counter->Text = object->AddComponent<Engine::Text>();
    object->SetActive(true);
    // The brace is not closed, so the format cannot be filled in. Two calls with the same format
    // must give one error, or a counter updated often would flood the log.
    counter->ResetCounter("{0");
    counter->ResetCounter("{0");
    EXPECT_EQ(counter->Text->text, "{0");
    EXPECT_EQ(Errors().size(), 1u);
}

class FillWidgets : public Widgets {
protected:
    FillWidgets() {
        auto* holder = MakeElement(MakeCanvas("Hud")->GetSceneObject(), "Progress", {0, 0}, {400, 40});
        holder->SetActive(false);
        fill = MakeElement(holder, "Fill", {0, 0}, {400, 40}, true)->GetComponent<Engine::Image>();
        fill->type = Engine::ImageType::Filled;
        bar = holder->AddComponent<ProgressBar>();
        bar->ProgressHolder = holder;
        bar->ProgressFill = fill;
        // The bar gets settings of its own, so that the haptic can be changed here without
        // touching the global settings.
        bar->CustomSettings = std::make_shared<ProgressBarSettings>();
        bar->CustomSettings->animationHaptic.oneTime = false;  // a continuous buzz
        bar->OverrideGlobalSettings = true;
        holder->SetActive(true);
    }
    Engine::Image* fill = nullptr;
    ProgressBar* bar = nullptr;
};

TEST_F(FillWidgets, AnAnimatedFillBuzzesWhileItRunsAndEndsOnTheTarget) {
    EXPECT_EQ(bar->GetCurrentFill(), 0.0f);
    bool done = false;
    Run(Flag(bar->AnimateFillCoroutine(1.0f), &done));
    EXPECT_TRUE(HapticsManager::Instance()->IsPlayingContinuous());
    // Half of the 0.5 s fill, so about 0.5. The tolerance of 0.05 is one and a half frames, as a
    // frame at 60 a second adds about 0.033.
    StepSeconds(0.25);
    EXPECT_NEAR(bar->GetCurrentFill(), 0.5f, 0.05f);  // linear
    StepSeconds(0.3);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(bar->GetCurrentFill(), 1.0f);
    EXPECT_FALSE(HapticsManager::Instance()->IsPlayingContinuous());
}

TEST_F(FillWidgets, AFillStoppedEarlyStopsTheBuzzToo) {
    Engine::RoutineHandle handle = Run(bar->AnimateFillCoroutine(1.0f));
    StepSeconds(0.1);
    EXPECT_TRUE(HapticsManager::Instance()->IsPlayingContinuous());
    // No step follows, so the buzz must end within the stop itself. The routine does not reach its
    // normal end here, and its clean-up has to work without that.
    runner->StopRoutine(handle);  // a phase reset
    EXPECT_FALSE(HapticsManager::Instance()->IsPlayingContinuous());
}

TEST_F(FillWidgets, APlainAnimatedFillHasNoHaptic) {
    bar->AnimateFill(0.6f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(bar->GetCurrentFill(), 0.6f);
    EXPECT_FALSE(HapticsManager::Instance()->IsPlayingContinuous());
    // Looks at what was felt over the whole run, since a buzz that had already ended would escape
    // the check above.
    EXPECT_TRUE(haptics->GetFelt().empty());
}

class Flashes : public Widgets {
protected:
    // The flash made at boot had no scene root with a canvas scaler: one made now copies this one.
    FlashEffect* MakeFlashOverUi() {
        auto* ui = MakeCanvas("UI");
        ui->GetSceneObject()->AddComponent<Engine::CanvasScaler>()->referenceResolution = {1080, 1920};
        // Destroyed at once and not at the end of the frame, so that the old instance is gone when
        // a new one is asked for.
        Engine::DestroyNow(FlashEffect::Instance()->GetSceneObject());
        return FlashEffect::CreateIfDoesntExist(true);
    }
};

TEST_F(Flashes, TwoFlashesWithinTheirTimeAreOneAndTheCanvasIsTopmost) {
    FlashEffect* flash = MakeFlashOverUi();
    ASSERT_NE(flash->canvas.Get(), nullptr);
    ASSERT_NE(flash->flashEffectImage.Get(), nullptr);
    EXPECT_EQ(flash->canvas->sortingOrder, FlashEffect::kSortingOrder);
    Step();
    EXPECT_FALSE(flash->canvas->IsEnabled());
    const Engine::Tween first = flash->Flash();
    EXPECT_TRUE(flash->canvas->IsEnabled());
    StepSeconds(0.3);
    // The same tween comes back: a call during a flash joins it and does not start another.
    EXPECT_EQ(flash->Flash(), first);
    EXPECT_NEAR(flash->flashEffectImage->GetColor().a, 1.0f, 1e-4f);  // holding the peak
    // 0.75 s after the first call. Had the second call restarted the flash, it would be 0.45 s old
    // and still running, as the next test finds one active after about 0.53 s.
    StepSeconds(0.45);
    EXPECT_FALSE(flash->IsFlashing());
    EXPECT_FALSE(flash->canvas->IsEnabled());
}

// Notes the time at which FlashIn lets the caller go on. Tests start the value at -1, so a
// negative value means it is still waiting.
Engine::Routine WaitForPeak(FlashEffect* flash, double* resumedAt) {
    co_await flash->FlashIn();
    *resumedAt = Engine::Time::TimeSinceStart();
}

TEST_F(Flashes, FlashInResumesAfterTheFadeAndRestartsAFadingFlash) {
    FlashEffect* flash = MakeFlashOverUi();
    Step();
    double resumed = -1.0;
    const double start = Engine::Time::TimeSinceStart();
    Run(WaitForPeak(flash, &resumed));
    // The fade in takes 0.2 s: still waiting at 0.18 s and resumed by 0.23 s. The tolerance below
    // is two and a half frames.
    StepSeconds(0.18);
    EXPECT_LT(resumed, 0.0);
    StepSeconds(0.05);
    EXPECT_NEAR(resumed - start, 0.2, 2.5 / 60.0);
    StepSeconds(0.3);  // fading out now
    ASSERT_TRUE(flash->IsFlashing());
    ASSERT_FALSE(flash->IsFlashingIn());
    resumed = -1.0;
    // Unlike Flash, which joins a running flash, FlashIn during the fade out starts over from
    // transparent, and its caller waits for the new peak.
    Run(WaitForPeak(flash, &resumed));
    EXPECT_TRUE(flash->IsFlashingIn());
    EXPECT_NEAR(flash->flashEffectImage->GetColor().a, 0.0f, 1e-4f);  // from transparent again
    StepSeconds(0.25);
    EXPECT_GT(resumed, 0.0);
}

TEST_F(Flashes, WithoutACanvasTheFlashStillKeepsItsTime) {
    // The flash made at boot, which has no canvas. A routine awaiting the peak must still resume,
    // or whatever waits on it would hang.
    FlashEffect* flash = FlashEffect::Instance();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->canvas.Get(), nullptr);
    double resumed = -1.0;
    Run(WaitForPeak(flash, &resumed));
    StepSeconds(0.25);
    EXPECT_GT(resumed, 0.0);
    StepSeconds(0.6);
    EXPECT_FALSE(flash->IsFlashing());
}

TEST_F(Widgets, ControlsSlideToTheSidesAndBack) {
    auto* root = MakeCanvas("Hud")->GetSceneObject();
    auto* reset = MakeElement(root, "Reset", {-200, -700}, {150, 150}, true);
    auto* confirm = MakeElement(root, "Confirm", {200, -700}, {150, 150}, true);
    // Inactive until both buttons are set. On activation the controls take the placed positions as
    // the shown ones and move each button 100 outwards: -200 becomes -300 and 200 becomes 300.
    root->SetActive(false);
    auto* controls = root->AddComponent<ConfirmCancelControls>();
    controls->resetButton = reset->AddComponent<Engine::Button>();
    controls->confirmButton = confirm->AddComponent<Engine::Button>();
    root->SetActive(true);
    const auto x = [](Engine::SceneObject* o) { return o->GetComponent<Engine::RectTransform>()->GetAnchoredPosition().x; };
    EXPECT_FLOAT_EQ(x(reset), -300.0f);
    EXPECT_FLOAT_EQ(x(confirm), 300.0f);
    bool done = false;
    // The first flag is for reset and the second for confirm, so here confirm slides in while
    // reset stays out.
    Run(Flag(controls->ShowCoroutine(false, true), &done));
    StepSeconds(0.35);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(x(reset), -300.0f);
    EXPECT_FLOAT_EQ(x(confirm), 200.0f);
    // The slide must change x alone and keep the height at which the button was placed.
    EXPECT_FLOAT_EQ(confirm->GetComponent<Engine::RectTransform>()->GetAnchoredPosition().y, -700.0f);
    // Takes effect in the call itself, without a step.
    controls->InstantShow(true, false);
    EXPECT_FLOAT_EQ(x(reset), -200.0f);
    done = false;
    Run(Flag(controls->HideCoroutine(true, true), &done));
    StepSeconds(0.35);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(x(reset), -300.0f);
    EXPECT_FLOAT_EQ(x(confirm), 300.0f);
}

}  // namespace

ENGINE_CONTENT_TYPE(WidgetRunner) { type.Base<Engine::Component>(); }
