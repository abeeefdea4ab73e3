/*
 * Checks when a tutorial hint appears for a phase: at once the first time, and after a delay with
 * a fade once the store holds a mark for it. The fixture builds a small scene of two phases, a tap
 * hint and a manager, and can rebuild it in a fresh runtime to act as a second run. Marks are kept
 * in the store under the phase's object name and the hint's name, such as Digging/TapHand, and
 * outlive such a restart.
 */
#include "Corvel/UI/TutorialManager.h"

#include <gtest/gtest.h>

#include <string>

#include "Corvel/Levels/LevelPhase.h"
#include "Engine/Content/TypeBuilder.h"
#include "Tests/Kerno/UI/UiFixture.h"

namespace {

using namespace Ombrix::Corvel::UI;

// Does nothing when entered; the tests need it for its object's name, which forms the first half
// of the mark's key.
class QuietPhase : public Ombrix::Corvel::Levels::LevelPhase {
protected:
    Engine::Routine OnEnter() override { co_return; }
};

class Tutorials : public KernoTests::UiFixture {
protected:
    Tutorials() { Build(); }

    // The scene as a run of the game builds it: two phases and a manager with a tap hint.
    void Build() {
        digging = Engine::SceneObject::Create("Digging")->AddComponent<QuietPhase>();
        concrete = Engine::SceneObject::Create("Concrete")->AddComponent<QuietPhase>();
        auto* hint = MakeElement(MakeCanvas("Hints")->GetSceneObject(), "Hint");
        // Inactive while its canvas, group, hand and tutorial are added, so that they are complete
        // when the hint is activated.
        hint->SetActive(false);
        hint->AddComponent<Engine::Canvas>();
        group = hint->AddComponent<Engine::CanvasGroup>();
        MakeElement(hint, "TapHand")->AddComponent<Engine::Animator>();
        tap = hint->AddComponent<Tutorial>();
        hint->SetActive(true);
        auto* managerObject = Engine::SceneObject::Create("Tutorials");
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<TutorialManager>();
        // Set before the manager is activated. PinchTutorial is left unset on purpose for the test
        // of a missing hint.
        manager->TapTutorial = tap;
        managerObject->SetActive(true);
    }
    // Build must come last because it needs a booted runtime. It reassigns the fixture's pointers,
    // so a test should read them afresh and not keep copies from before.
    void Restart() {
        StartRuntime();
        Boot();
        Build();
    }

    QuietPhase* digging = nullptr;
    QuietPhase* concrete = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Tutorial* tap = nullptr;
    TutorialManager* manager = nullptr;
};

TEST_F(Tutorials, FirstTimeAtOnceThenAfterTheDelayWithAFadeAcrossRuns) {
    EXPECT_FALSE(tap->IsVisible());
    manager->ShowTapTutorial(digging);
    EXPECT_TRUE(tap->IsVisible());
    EXPECT_EQ(Store().GetInt("Digging/TapHand"), 1);
    manager->HideTapTutorial();

    Restart();
    manager->ShowTapTutorial(digging);
    EXPECT_FALSE(tap->IsVisible());
    // Brackets the delay: still hidden after 1.65 s and visible after 1.75 s. The fade has hardly
    // begun by then, hence an alpha below 0.2, and 0.8 s later it is complete.
    StepSeconds(1.65);
    EXPECT_FALSE(tap->IsVisible());
    StepSeconds(0.1);
    EXPECT_TRUE(tap->IsVisible());
    EXPECT_LT(group->alpha, 0.2f);
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    // Another phase with the same hint has its own first time.
    manager->HideTapTutorial();
    manager->ShowTapTutorial(concrete);
    EXPECT_TRUE(tap->IsVisible());
}

TEST_F(Tutorials, HidingDuringTheWaitCancelsTheShowButTheMarkStays) {
    // A mark set beforehand sends the show down the delayed path without a first run.
    Store().SetInt("Digging/TapHand", 1);
    int shows = 0;
    tap->OnShow.AddListener([&] { ++shows; });
    manager->ShowTapTutorial(digging);
    StepSeconds(1.0);
    manager->HideTapTutorial();
    // Makes 3 s since the request, well past the delay, so a show that was still pending would
    // have been counted.
    StepSeconds(2.0);
    EXPECT_EQ(shows, 0);
    EXPECT_FALSE(tap->IsVisible());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(Tutorials, AnUnsetHintLogsItsFieldAndShowsNothing) {
    manager->ShowPinchTutorial(digging);
    // Compares the whole list, so a second error would fail the test too.
    EXPECT_EQ(Errors(), std::vector<std::string>{"TutorialManager: field 'PinchTutorial' is not set; no hint shows"});
    EXPECT_FALSE(Store().HasKey("Digging/TapHand"));
}

TEST_F(Tutorials, ACorruptMarkIsKeptAsideAndReadAsNotShown) {
    // A string where a number is expected. The bad value moves to a key ending in .corrupt and one
    // error names the original key; showing the hint then writes a proper 1.
    Store().SetString("Digging/TapHand", "yes");
    manager->ShowTapTutorial(digging);
    EXPECT_TRUE(tap->IsVisible());  // read as 0: the first time
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("'Digging/TapHand'"), std::string::npos);
    EXPECT_EQ(Store().GetString("Digging/TapHand.corrupt"), "yes");
    EXPECT_EQ(Store().GetInt("Digging/TapHand"), 1);
}

}  // namespace

ENGINE_CONTENT_TYPE(QuietPhase) { type.Base<Ombrix::Corvel::Levels::LevelPhase>(); }
