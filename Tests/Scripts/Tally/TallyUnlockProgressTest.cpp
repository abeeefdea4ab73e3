/*
 * Plays the main scene with the autoplay bot until three different levels have reached their
 * tally, then checks the unlock progress each one displayed. The frame loop steps the runtime,
 * finds the tally screen through the level controller and copies what the unlock widget shows into
 * a map keyed by global level index. The checks run after the loop and compare those copies with
 * the reward icons of the level series.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Corvel/Levels/LevelFlowSettings.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/Tally/TallyPhase.h"
#include "Scripts/Tally/TallyScreen.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"

// The shipped slice played by the bot: each tally shows the way to the next level reward with
// the level being tallied counted as completed.
namespace {

// Plain copies of what the widget showed, so the checks can run after the tally has gone.
struct Seen {
    bool shown = false;
    std::string percent;
    float fill = 0.0f;
    const Engine::Texture2D* icon = nullptr;
    bool tinted = false;
};

TEST(TallyUnlockProgress, EachTallyCountsItsOwnLevelAsCompleted) {
    TestSupport::ScopedDataFolder data;
    Engine::Runtime runtime({true, 1.0 / 30.0});
    runtime.GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
    AutoplayBot finger(runtime, 1, 600.0);
    ASSERT_NE(runtime.GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
    std::map<int, Seen> seen;  // by global level index, at the moment Claim becomes pressable
    // 18000 frames of 1/30 s are 600 s of game time; the loop ends sooner once three levels are
    // recorded.
    for (int frame = 0; frame < 18000 && seen.size() < 3; ++frame) {
        runtime.Step();
        const LidoroLevelController* controller = LidoroLevelController::Instance();
        const auto* phase = controller != nullptr ? dynamic_cast<TallyPhase*>(controller->GetCurrentPhase()) : nullptr;
        const TallyScreen* screen = phase != nullptr ? phase->tallyScreen.Get() : nullptr;
        if (screen == nullptr || screen->ClaimButton.Get() == nullptr || !screen->ClaimButton->interactable) continue;
        const int index = controller->GetCurrentGlobalLevelIndex();
        // Claim stays pressable for more than one frame: only the first reading of a level is
        // kept.
        if (seen.count(index) != 0) continue;
        const LidoroItemUnlockProgressionUI* unlock = screen->UnlockProgression.Get();
        ASSERT_NE(unlock, nullptr);
        Seen s;
        s.shown = unlock->ProgressBar->ProgressHolder->IsActiveInHierarchy();
        s.percent = unlock->ProgressText->Text->text;
        s.fill = unlock->ProgressBar->GetCurrentFill();
        s.icon = unlock->ItemImage->sprite.texture.Get();
        s.tinted = unlock->ItemImage->GetColor() == unlock->TintEnabledItemColor;
        seen[index] = s;
    }
    // The size does not prove that the keys are 0, 1 and 2, but operator[] below adds a default
    // Seen for a missing key, and its empty percent then fails the check.
    ASSERT_EQ(seen.size(), 3u);
    const auto& levels = Ombrix::Corvel::Levels::LevelFlowSettings::GlobalInstance()->GetLevelSeries()->GetLevels();
    ASSERT_GE(levels.size(), 3u);
    ASSERT_TRUE(levels[1]->LevelReward && levels[2]->LevelReward) << "the second and third levels give rewards";
    // Icons are compared by pointer: the widget must show the reward's own texture, not one that
    // looks like it.
    const Engine::Texture2D* umbrella = levels[1]->LevelReward->GetIcon();
    const Engine::Texture2D* ball = levels[2]->LevelReward->GetIcon();
    ASSERT_NE(umbrella, nullptr);
    ASSERT_NE(ball, nullptr);

    // First level: halfway to the second level's reward.
    EXPECT_TRUE(seen[0].shown);
    // One of the two levels up to the reward at index 1 is done: 1 / 2 = 0.5.
    EXPECT_EQ(seen[0].percent, "50%");
    EXPECT_FLOAT_EQ(seen[0].fill, 0.5f);
    EXPECT_EQ(seen[0].icon, umbrella);
    EXPECT_FALSE(seen[0].tinted);
    // Second level: its own reward reached.
    EXPECT_EQ(seen[1].percent, "100%");
    EXPECT_FLOAT_EQ(seen[1].fill, 1.0f);
    EXPECT_EQ(seen[1].icon, umbrella);
    EXPECT_TRUE(seen[1].tinted);
    // Third level: from the second's reward to its own, reached.
    EXPECT_EQ(seen[2].percent, "100%");
    EXPECT_EQ(seen[2].icon, ball);
    EXPECT_TRUE(seen[2].tinted);
}

}  // namespace
