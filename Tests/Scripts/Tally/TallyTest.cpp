/*
 * Checks the two moving parts of the tally on small hand-built canvases: the screen that reveals
 * its parts before Claim works, and the burst of coins that flies to a counter. The fixture writes
 * its own settings and coin template, so the durations the tests step through are known. Objects
 * are built switched off, given their fields, then switched on, since the components look at their
 * fields on activation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Pooling/ObjectPool.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Kerno/Haptics/HapticsManager.h"
#include "Scripts/Tally/SpriteFlyer.h"
#include "Scripts/Tally/TallyScreen.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Kerno/UI/UiFixture.h"

namespace {

class TallyTest : public KernoTests::UiFixture {
protected:
    TallyTest() {
        // The tests' step lengths are worked out from these durations; change one and the 2.15,
        // 0.2 and 2.5 s steps below need working out again.
        content.Write("Resources/Settings/TallyScreenSettings.json",
                      R"({"Class": "TallyScreenSettings", "panelAnimationDuration": 0.5, "starsAnimationDuration": 0.4,
                          "moneyHolderAnimationDuration": 0.3, "buttonsAnimationDuration": 0.2, "levelEndTextList": ["Splendid!"]})");
        // With oneTime false the buzz lasts as long as the flight, which is what the
        // IsPlayingContinuous checks look at.
        content.Write("Resources/Settings/SpriteFlyerSettings.json",
                      R"({"Class": "SpriteFlyerSettings", "flyingHaptic": {"oneTime": false, "hapticType": "LightImpact", "delay": 50}})");
        // The root's name matters: the scatter test picks out the coins among the canvas's
        // children by "Coin".
        content.Write("Resources/UI/Coin.json",
                      R"({"Class": "Template", "Root": {"Name": "Coin", "Components": [{"Class": "RectTransform"}, {"Class": "Image"}]}})");
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
        canvas = MakeCanvas("Hud");
    }

    // Sets up a flyer inside a panel and its destination directly under the canvas. The panel sits
    // at the canvas's origin, so the flyer's position can be compared with coin positions on the
    // canvas.
    SpriteFlyer* Flyer(glm::vec2 at, glm::vec2 destination) {
        Engine::SceneObject* target = MakeElement(canvas->GetSceneObject(), "Counter", destination, {60, 60});
        Engine::SceneObject* o = MakeElement(MakeElement(canvas->GetSceneObject(), "Panel", {0, 0}, {600, 600}), "Reward", at);
        o->SetActive(false);
        auto* flyer = o->AddComponent<SpriteFlyer>();
        flyer->Destination = Engine::Ref<Engine::RectTransform>(target->GetComponent<Engine::RectTransform>());
        flyer->ImageTemplate = runtime->GetService<Engine::AssetDatabase>().Load<Engine::Template>("UI/Coin");
        o->SetActive(true);
        return flyer;
    }

    // Starts a burst inside a frame, as a claim tap would.
    void Burst(SpriteFlyer* flyer, int n, bool& done) {
        // The lambda captures nothing and takes all it needs as parameters, because these are
        // copied into the coroutine's frame. Captures would live in the lambda object, which is
        // gone at the end of this statement while the routine still runs. The flag behind d
        // belongs to the test and has to outlive the burst.
        flyer->StartRoutine([](SpriteFlyer* f, int count, bool* d) -> Engine::Routine {
            co_await f->CreateAndFlyCoroutine(count, 180);
            *d = true;
        }(flyer, n, &done));
    }

    ContentTests::TempContent content;
    Engine::Canvas* canvas = nullptr;
};

TEST_F(TallyTest, ClaimBecomesPressableOnlyOnceTheWholeShowHasPlayed) {
    Engine::SceneObject* o = MakeElement(canvas->GetSceneObject(), "Tally");
    o->SetActive(false);
    auto* screen = o->AddComponent<TallyScreen>();
    screen->Canvas = Engine::Ref<Engine::Canvas>(o->AddComponent<Engine::Canvas>());
    const auto group = [&](const char* name) { return Engine::Ref<Engine::CanvasGroup>(MakeElement(o, name)->AddComponent<Engine::CanvasGroup>()); };
    screen->PanelCanvasGroup = group("Panel");
    screen->Star1 = group("Star1");
    screen->Star2 = group("Star2");
    screen->Star3 = group("Star3");
    screen->MoneyHolderCanvas = group("Reward");
    screen->ClaimCanvasGroup = group("Claim");
    screen->ClaimButton = Engine::Ref<Engine::Button>(screen->ClaimCanvasGroup.Get()->GetSceneObject()->AddComponent<Engine::Button>());
    o->SetActive(true);
    EXPECT_FALSE(screen->ClaimButton.Get()->interactable);
    EXPECT_FLOAT_EQ(screen->Star2.Get()->alpha, 0.0f);

    screen->SetActive(true);
    // 0.3 + P + 2.4 S + M + B = 0.3 + 0.5 + 0.96 + 0.3 + 0.2 = 2.26 s
    StepSeconds(2.15);
    EXPECT_FALSE(screen->ClaimButton.Get()->interactable);
    EXPECT_FLOAT_EQ(screen->Star3.Get()->alpha, 1.0f);
    // Brings the total to 2.35 s, just past the end of the show.
    StepSeconds(0.2);
    EXPECT_TRUE(screen->ClaimButton.Get()->interactable);
    EXPECT_FLOAT_EQ(screen->PanelCanvasGroup.Get()->GetTransform()->GetLocalScale().x, 1.0f);

    // Hiding must also take Claim back, or it could be pressed on a screen nobody sees.
    screen->SetActive(false);
    StepSeconds(0.1);
    EXPECT_FALSE(screen->ClaimButton.Get()->interactable);
    EXPECT_FLOAT_EQ(screen->PanelCanvasGroup.Get()->alpha, 0.0f);
}

// Only the canvas and the two Claim fields are set. Each missing field must be named in the log, a
// set one must not be, and the show must still run through to its last step.
TEST_F(TallyTest, AMissingFieldIsNamedAndClaimStillBecomesPressable) {
    Engine::SceneObject* o = MakeElement(canvas->GetSceneObject(), "Tally");
    o->SetActive(false);
    auto* screen = o->AddComponent<TallyScreen>();
    screen->Canvas = Engine::Ref<Engine::Canvas>(o->AddComponent<Engine::Canvas>());
    const auto group = [&](const char* name) { return Engine::Ref<Engine::CanvasGroup>(MakeElement(o, name)->AddComponent<Engine::CanvasGroup>()); };
    screen->ClaimCanvasGroup = group("Claim");
    screen->ClaimButton = Engine::Ref<Engine::Button>(screen->ClaimCanvasGroup.Get()->GetSceneObject()->AddComponent<Engine::Button>());
    o->SetActive(true);
    EXPECT_TRUE(log.Contains("TallyScreen 'Tally': field 'PanelCanvasGroup' is not set"));
    EXPECT_TRUE(log.Contains("TallyScreen 'Tally': field 'MoneySpriteFlyer' is not set"));
    EXPECT_FALSE(log.Contains("TallyScreen 'Tally': field 'ClaimButton' is not set"));
    screen->SetActive(true);
    // Longer than the full 2.26 s show, so the result holds whether missing parts are skipped or
    // still take their time.
    StepSeconds(2.5);
    EXPECT_TRUE(screen->ClaimButton.Get()->interactable);
}

TEST_F(TallyTest, ABurstScattersThirtyCoinsRoundTheFlyerAndFliesThemHomeInTime) {
    SpriteFlyer* flyer = Flyer({100, -200}, {-400, 800});
    bool done = false;
    Burst(flyer, 30, done);
    Step();
    EXPECT_EQ(flyer->FlyingCount(), 30);
    EXPECT_TRUE(Ombrix::Kerno::Haptics::HapticsManager::Instance()->IsPlayingContinuous());
    const auto& pool = runtime->GetService<Engine::ObjectPool>();
    int near = 0;
    // The coins are children of the canvas, not of the flyer, and share it with the counter and
    // the panel, hence the test by name.
    for (std::size_t i = 0; i < canvas->GetSceneObject()->GetChildCount(); ++i) {
        Engine::SceneObject* c = canvas->GetSceneObject()->GetChild(i);
        if (c->GetName() != "Coin") continue;
        const glm::vec2 p = c->GetComponent<Engine::RectTransform>()->GetAnchoredPosition();
        // The scatter radius is 180, with 1 for rounding and 40 for movement. A coin at (220,
        // -110) is offset by (120, 90), a distance of 150, and counts.
        near += glm::length(p - glm::vec2(100, -200)) <= 181.0f + 40.0f ? 1 : 0;  // a frame's flight at most
    }
    EXPECT_EQ(near, 30);
    // All coins have landed by now, but the routine still waits before it ends, so whatever awaits
    // the burst goes on only after that pause.
    StepSeconds(0.85);
    EXPECT_EQ(flyer->FlyingCount(), 0);
    EXPECT_FALSE(done);
    StepSeconds(1.0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Ombrix::Kerno::Haptics::HapticsManager::Instance()->IsPlayingContinuous());
    // Every coin is back in the pool under its template, so the next burst can reuse all 30.
    EXPECT_EQ(pool.CountFree(flyer->ImageTemplate.get()), 30);
}

TEST_F(TallyTest, ABurstStoppedEarlyReturnsItsCoinsAndStopsTheBuzz) {
    SpriteFlyer* flyer = Flyer({0, 0}, {300, 300});
    bool done = false;
    Burst(flyer, 12, done);
    StepSeconds(0.3);
    EXPECT_EQ(flyer->FlyingCount(), 12);
    flyer->GetSceneObject()->SetActive(false);  // a level reset switches it off
    Step();
    EXPECT_EQ(flyer->FlyingCount(), 0);
    EXPECT_EQ(runtime->GetService<Engine::ObjectPool>().CountFree(flyer->ImageTemplate.get()), 12);
    EXPECT_FALSE(Ombrix::Kerno::Haptics::HapticsManager::Instance()->IsPlayingContinuous());
    // The routine is dropped, not finished: the line after its co_await never runs. Returning the
    // coins and stopping the buzz therefore cannot depend on the burst reaching its end.
    EXPECT_FALSE(done);
}

TEST_F(TallyTest, AZeroCoinBurstEndsAtOnceWithTheBuzzStopped) {
    SpriteFlyer* flyer = Flyer({0, 0}, {300, 300});
    bool done = false;
    Burst(flyer, 0, done);
    // True without a single Step: the routine starts running inside StartRoutine, and with no
    // coins it never suspends.
    EXPECT_TRUE(done);
    EXPECT_FALSE(Ombrix::Kerno::Haptics::HapticsManager::Instance()->IsPlayingContinuous());
}

}  // namespace
