/*
 * Plays the tile laying phase of the first level inside the real main scene. The bot digs its way
 * to the phase; one test lets it go on to the end, while the others drop it and drive the tool,
 * the buttons and the phase directly. Cells laid through the tool do not tell the phase anything
 * by themselves, so those tests raise the interaction event by hand before they look at the
 * confirm button. The tool and the screen are reached through the level's blackboard, and game
 * time passes only when the runtime is stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Corvel/UI/ConfirmCancelControls.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/UI/AutoDisposeMessage.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/Pool/PoolController.h"
#include "Scripts/Selectors/TileLayingScreen.h"
#include "Scripts/TileLaying/PaintController.h"
#include "Scripts/TileLaying/TileLayingPhase.h"
#include "Scripts/TileLaying/TileLayingTool.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace {

using Ombrix::Corvel::UI::SelectorLockType;

// The shipped main scene at 30 frames a second, stepped into the first level's tile laying.
class TileLayingPhaseTest : public ::testing::Test {
protected:
    TileLayingPhaseTest() {
        runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{true, 1.0 / 30.0});
        // The backend and the content root are set before the scene loads, so that loading already
        // uses them.
        runtime->GetService<Engine::AudioEngine>().SetBackend(std::make_unique<Engine::RecordingAudioBackend>());
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
        // EXPECT, since googletest's fatal assertions cannot be used in a constructor.
        EXPECT_NE(runtime->GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
        runtime->Step();
    }
    ~TileLayingPhaseTest() override {
        // The bot was built on the runtime, so it goes first.
        bot.reset();
        runtime.reset();
    }
    LidoroLevelController& Controller() { return *LidoroLevelController::Instance(); }
    Ombrix::Kerno::BB::Blackboard& BB() { return Controller().GetLevelBlackboard(); }
    // Null whenever the current phase is of another type, which is how the tests notice that
    // tiling has begun or ended.
    TileLayingPhase* Tiling() { return dynamic_cast<TileLayingPhase*>(Controller().GetCurrentPhase()); }
    TileLayingTool* Tool() { return BB().Get<TileLayingTool>(); }
    TileLayingScreen* Screen() { return BB().Get<TileLayingScreen>(); }
    template <class P>
    bool StepUntil(P done, int frames = 3000) {
        // The condition is tested before each step and once more after the loop, so it must bear
        // being called again; one that already holds costs no frame. The default of 3000 frames is
        // 100 s.
        for (int f = 0; f < frames && !done(); ++f) runtime->Step();
        return done();
    }
    // Rounds to the nearest frame: 1.2 s gives 36.5, cut to 36, even if the product falls just
    // short of 36.
    void Seconds(double s) { runtime->RunFrames(static_cast<int>(s * 30.0 + 0.5)); }
    // Digging done by the bot, which then stops: the test plays the tile phase itself.
    void EnterTiling() {
        // A failed ASSERT in here returns from this helper only; the calling test goes on.
        bot = std::make_unique<AutoplayBot>(*runtime, 1, 600.0);
        // Entered once digging has left (its bar fills first).
        ASSERT_TRUE(StepUntil([&] { return Tiling() != nullptr && Tiling()->GetHasEnteredPhase(); }));
        bot.reset();
        Seconds(0.5);  // the strip slides in and preselects
    }
    // Lays cells row by row until `count` are laid.
    void Lay(std::size_t count) {
        // The count is a total, not an addition. Cells already laid do not grow the set, so
        // Lay(needed) after Lay(needed - 1) adds one cell. A grid with fewer cells than asked for
        // ends the loops early.
        TileLayingTool* tool = Tool();
        const float step = 2.0f * tool->Settings->Radius();
        for (float v = step * 0.5f; v < 1.0f && tool->PaintedCells().size() < count; v += step)
            for (float u = step * 0.5f; u < 1.0f && tool->PaintedCells().size() < count; u += step) tool->LayAt({u, v});
    }
    // Finds the smallest number of cells that completes the floor by asking the tool's own rule
    // for 0, 1, 2 and so on, so the tests hold for other shipped settings. The search is bounded:
    // if no number qualifies, it returns the bound, 1000 above the cells now laid.
    std::size_t QualifyingCount() {
        TileLayingTool* tool = Tool();
        const glm::vec3 size = Size();
        const std::size_t all = tool->PaintedCells().size() + 1000;
        std::size_t n = 0;
        while (n < all && !TileLayingTool::IsCompletionSatisfied(n, tool->NumberOfTiles(), tool->Settings->CompletionPercentage(), size.x, size.z))
            ++n;
        return n;
    }
    glm::vec3 Size() { return BB().Get<PoolController>()->PaintController->PoolBottomRenderer->GetWorldBounds().GetSize(); }

    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<AutoplayBot> bot;
};

TEST_F(TileLayingPhaseTest, TheBotLaysTilesWithThePointerConfirmsAndTheFloorAndWallsShowTheDesign) {
    bot = std::make_unique<AutoplayBot>(*runtime, 1, 600.0);
    ASSERT_TRUE(StepUntil([&] { return Tiling() != nullptr; }));
    TileLayingTool* tool = Tool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Tiling() != nullptr && Tiling()->IsResetShown(); }));
    EXPECT_NE(tool->GetCurrentPaintTexture(), nullptr) << "the shipped strip preselects";
    // Leaving the phase resets the tool (the floor keeps its final texture): count while laying.
    const std::size_t needed = QualifyingCount();
    std::size_t laid = 0;
    // Runs until the phase is left, at most 6000 frames or 200 s. The count is taken only while
    // the phase is current, so it keeps the last value from before the tool was reset.
    ASSERT_TRUE(StepUntil([&] {
        if (Tiling() == nullptr) return true;
        laid = tool->PaintedCells().size();
        return false;
    }, 6000));
    EXPECT_GE(laid, needed);
    // The bot tapped a padlocked design once.
    EXPECT_EQ(Ombrix::Kerno::UI::AutoDisposeMessage::Instance()->messageText->text, TileLayingPhase::kTileLocked);
    PaintController* paint = BB().Get<PoolController>()->PaintController.Get();
    // The floor must end on the full texture, not on the canvas shown during laying.
    EXPECT_EQ(paint->PoolBottomRenderer->GetMaterial()->GetMainTexture(), tool->GetFullPaintTexture());
    EXPECT_EQ(paint->PoolSidesRenderer->GetMaterial()->GetTexture(PaintController::kDetail), tool->GetWallsPaintTexture());
    EXPECT_FALSE(tool->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << log.Messages(Engine::LogLevel::Error).front();
}

TEST_F(TileLayingPhaseTest, ConfirmShowsInTheFrameTheQualifyingCellIsLaidAndOnlyOnce) {
    EnterTiling();
    TileLayingPhase* phase = Tiling();
    ASSERT_NE(phase, nullptr);
    auto& interaction = *Tool()->InteractionTool.Get();
    const std::size_t needed = QualifyingCount();
    // Keeps needed - 1 above zero, so the first half of the test lays at least one cell.
    ASSERT_GT(needed, 1u);
    Lay(needed - 1);
    // LayAt bypasses the pointer, so the event is raised here. No frame runs between it and the
    // check: the phase has to answer within the call.
    interaction.OnInteract.Invoke();
    EXPECT_FALSE(phase->IsConfirmShown());
    Lay(needed);
    interaction.OnInteract.Invoke();
    EXPECT_TRUE(phase->IsConfirmShown());
    // After a reset it can show again.
    phase->OnReset();
    EXPECT_FALSE(phase->IsConfirmShown());
    EXPECT_TRUE(Tool()->PaintedCells().empty());
    Lay(needed);
    interaction.OnInteract.Invoke();
    EXPECT_TRUE(phase->IsConfirmShown());
}

TEST_F(TileLayingPhaseTest, ASecondConfirmOrAResetDuringTheWaitNeverCompletesAnotherPhase) {
    EnterTiling();
    Lay(QualifyingCount());
    Tool()->InteractionTool->OnInteract.Invoke();
    Seconds(0.5);
    auto* confirm = Screen()->ConfirmCancelControls->ConfirmButton();
    confirm->OnClick.Invoke();
    Seconds(0.5);
    confirm->OnClick.Invoke();  // within 1.5 s
    // Read while the first confirm is still waiting, so this is the index of tile laying itself.
    const int tiling = Controller().GetCurrentPhaseIndex();
    // Now 1.7 s after the first confirm but 1.2 s after the second: with a wait of 1.5 s, only the
    // first can have completed the phase.
    Seconds(1.2);
    EXPECT_EQ(Controller().GetCurrentPhaseIndex(), tiling + 1) << "one confirm completes tile laying only";
    // Now 2.2 s after the second confirm. Had it started a wait of its own, that would have ended
    // by now and moved the index to tiling + 2.
    Seconds(1.0);
    EXPECT_EQ(Controller().GetCurrentPhaseIndex(), tiling + 1);
}

TEST_F(TileLayingPhaseTest, AResetWhileConfirmingStopsTheCompletion) {
    EnterTiling();
    TileLayingPhase* phase = Tiling();
    Lay(QualifyingCount());
    Tool()->InteractionTool->OnInteract.Invoke();
    phase->OnConfirm();
    EXPECT_TRUE(phase->IsConfirming());
    Seconds(0.5);
    phase->OnReset();
    // 2.5 s after the confirm in all, well past the wait, so a completion left running would show.
    Seconds(2.0);
    EXPECT_EQ(Tiling(), phase);
    EXPECT_FALSE(phase->IsConfirming());
}

TEST_F(TileLayingPhaseTest, ALockedDesignSaysSoAndKeepsThePreviousTile) {
    EnterTiling();
    TileSelector* selector = Screen()->TileSelector.Get();
    Engine::Texture* before = Tool()->GetCurrentPaintTexture();
    ASSERT_NE(before, nullptr);
    const Ombrix::Corvel::UI::DisplayableSelectorData* locked = nullptr;
    // No break: the last design locked by progression is the one used.
    for (const auto& d : selector->AvailableData())
        if (d.LockType() == SelectorLockType::Progression) locked = &d;
    ASSERT_NE(locked, nullptr);
    selector->SelectData(*locked);
    EXPECT_EQ(Ombrix::Kerno::UI::AutoDisposeMessage::Instance()->messageText->text, TileLayingPhase::kTileLocked);
    // The same texture pointer as before: the refused design has not replaced the current one.
    EXPECT_EQ(Tool()->GetCurrentPaintTexture(), before);
    // An owned one changes the design for the next cells.
    selector->SelectData(selector->AvailableData()[1]);
    EXPECT_NE(Tool()->GetCurrentPaintTexture(), before);
}

}  // namespace
