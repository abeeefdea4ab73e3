/*
 * Plays the shipped main scene up to edge making and checks choosing a style, confirming it,
 * rejecting bad items and skipping the phase. The fixture loads the scene and starts a bot, which
 * plays the earlier phases. Most tests then drop the bot and drive the selector, the confirm
 * button and the phase directly. What is checked is mostly the state of the stones: whether each
 * is visible, at rest and wearing the chosen material. The style event is static, so a test that
 * listens to it must also remove its listener.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Corvel/Levels/LevelPhase.h"
#include "Corvel/Inventory/IInventoryItem.h"
#include "Corvel/UI/ConfirmCancelControls.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Rotation.h"
#include "Engine/UI/Text.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/UI/AutoDisposeMessage.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Scripts/EdgeMaking/EdgeMakingController.h"
#include "Scripts/EdgeMaking/EdgeMakingPhase.h"
#include "Scripts/EdgeMaking/EdgeMakingTilesAsset.h"
#include "Scripts/EdgeMaking/EdgeMakingTilesProperties.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/Pool/PoolController.h"
#include "Scripts/Selectors/EdgeMakingScreen.h"
#include "Scripts/TileLaying/TileLayingPhase.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace {

using Ombrix::Corvel::UI::SelectorLockType;

// The shipped main scene at 30 frames a second; the bot plays the first level up to edge making.
class EdgeMakingPhaseTest : public ::testing::Test {
protected:
    EdgeMakingPhaseTest() {
        runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{true, 1.0 / 30.0});
        // The backend and the content root have to be in place before the scene is loaded below.
        runtime->GetService<Engine::AudioEngine>().SetBackend(std::make_unique<Engine::RecordingAudioBackend>());
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
        EXPECT_NE(runtime->GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
        runtime->Step();
        bot = std::make_unique<AutoplayBot>(*runtime, 1, 600.0);
    }
    ~EdgeMakingPhaseTest() override {
        // The bot holds on to the runtime, so it goes before it.
        bot.reset();
        runtime.reset();
    }
    LidoroLevelController& Controller() { return *LidoroLevelController::Instance(); }
    Ombrix::Kerno::BB::Blackboard& BB() { return Controller().GetLevelBlackboard(); }
    // Null unless edge making is the current phase. Phase() finds the same kind of object whatever
    // phase is current, which the skip test relies on.
    EdgeMakingPhase* Current() { return dynamic_cast<EdgeMakingPhase*>(Controller().GetCurrentPhase()); }
    EdgeMakingPhase* Phase() { return Controller().GetSceneObject()->GetComponentsInChildren<EdgeMakingPhase>(true).front(); }
    EdgeMakingScreen* Screen() { return BB().Get<EdgeMakingScreen>(); }
    EdgeMakingTilesAsset* Tiles() {
        auto all = BB().Get<PoolController>()->GetSceneObject()->GetComponentsInChildren<EdgeMakingTilesAsset>(true);
        return all.empty() ? nullptr : all.front();
    }
    template <class P>
    bool StepUntil(P done, int frames = 6000) {
        // At most 6000 frames, which is 200 seconds of game time at 30 frames a second.
        for (int f = 0; f < frames && !done(); ++f) runtime->Step();
        return done();
    }
    // Rounded to whole frames: 0.2 s is 6 frames and 1.5 s is 45.
    void Seconds(double s) { runtime->RunFrames(static_cast<int>(s * 30.0 + 0.5)); }
    // The bot digs and tiles, then stops as edge making is entered: the test plays it itself.
    void EnterEdgeMaking() {
        // A failed ASSERT here leaves only this helper, not the test that called it, so a caller
        // still has to check the phase before using it.
        ASSERT_TRUE(StepUntil([&] { return Current() != nullptr && Current()->GetHasEnteredPhase(); }));
        // From here on nothing else presses the strip or the confirm button.
        bot.reset();
        Seconds(0.5);  // the strip slides in
    }
    const Ombrix::Corvel::UI::DisplayableSelectorData* Find(SelectorLockType lock) {
        // The result points into the selector's own list and is good only as long as that list is
        // unchanged; it is null when no entry has this lock.
        for (const auto& d : Screen()->EdgeMakingSelector->AvailableData())
            if (d.LockType() == lock) return &d;
        return nullptr;
    }
    static bool InPlace(const EdgeMakingTile& t) {
        const Engine::Transform* x = t.TileTransform.Get();
        // At rest a stone has no local offset or turn and its own base scale, since its place on
        // the rim comes from its parent. A hidden stone does not count as laid, even in the right
        // pose.
        return glm::length(x->GetLocalPosition()) < 1e-4f && Engine::Rotation::Angle(x->GetLocalRotation(), glm::quat(1, 0, 0, 0)) < 0.01f &&
               glm::length(x->GetLocalScale() - t.BaseScale) < 1e-4f && t.MeshRenderer->IsEnabled();
    }

    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<AutoplayBot> bot;
};

// Through the pointer: the bot taps the owned style in the strip and the confirm button.
TEST_F(EdgeMakingPhaseTest, TheBotPicksTheOwnedStyleWithThePointerAndConfirmsAndTheRimIsLaid) {
    int styles = 0;
    const EdgeMakingTilesProperties* chosen = nullptr;
    // The test object is the key under which the listener is later removed. The lambda refers to
    // local variables, so it must not outlive this test.
    EdgeMakingController::OnSetEdgeTiles.AddListener([&](const EdgeMakingTilesProperties* p) { ++styles;
        chosen = p; }, this);
    ASSERT_TRUE(StepUntil([&] { return Current() != nullptr; }));
    EdgeMakingTilesAsset* tiles = Tiles();
    ASSERT_NE(tiles, nullptr);
    ASSERT_GE(tiles->edgeMakingTiles.size(), 24u);
    for (const auto& t : tiles->edgeMakingTiles) EXPECT_FALSE(t.MeshRenderer->IsEnabled()) << "hidden until a style is chosen";
    ASSERT_TRUE(StepUntil([&] { return Current() == nullptr; }));
    EdgeMakingController::OnSetEdgeTiles.RemoveListeners(this);
    // At least one and not exactly one, because choosing a style again before confirming would
    // raise the event again; the last choice is the one kept.
    ASSERT_GE(styles, 1);
    ASSERT_NE(chosen, nullptr);
    // The style refers back to its inventory item, and the cast gives null if that object is of
    // another kind.
    auto item = std::dynamic_pointer_cast<Ombrix::Corvel::Inventory::IInventoryItem>(chosen->Address);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetUniqueId(), "EdgeSand") << "the one owned from the start";
    for (const auto& t : tiles->edgeMakingTiles) {
        EXPECT_TRUE(InPlace(t)) << t.TileTransform->GetSceneObject()->GetName();
        EXPECT_EQ(t.MeshRenderer->GetSharedMaterial(), chosen->Material.get());
    }
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << log.Messages(Engine::LogLevel::Error).front();
}

TEST_F(EdgeMakingPhaseTest, ALockedStyleOnlySaysSoAndConfirmWaitsForAnOwnedOne) {
    EnterEdgeMaking();
    EdgeMakingPhase* phase = Current();
    ASSERT_NE(phase, nullptr);
    auto* selector = Screen()->EdgeMakingSelector.Get();
    EXPECT_EQ(selector->AvailableData().size(), 4u);
    const auto* locked = Find(SelectorLockType::Progression);
    ASSERT_NE(locked, nullptr);
    selector->SelectData(*locked);
    // A locked entry can be tapped, but the only effect is this message: no selection is recorded
    // and the stones stay hidden.
    EXPECT_EQ(Ombrix::Kerno::UI::AutoDisposeMessage::Instance()->messageText->text, EdgeMakingPhase::kLocked);
    EXPECT_FALSE(phase->GetInitialSelectionMade());
    for (const auto& t : Tiles()->edgeMakingTiles) EXPECT_FALSE(t.MeshRenderer->IsEnabled());
    // Confirm before any owned choice does nothing.
    phase->OnConfirm();
    // A second is waited so that an end of the phase that comes with a delay would be noticed too.
    Seconds(1.0);
    EXPECT_EQ(Current(), phase);
    selector->SelectData(*Find(SelectorLockType::None));
    EXPECT_TRUE(phase->GetInitialSelectionMade());
    // No frame is stepped after the selection, so the first wave must be shown within the call
    // itself.
    EXPECT_TRUE(Tiles()->edgeMakingTiles[0].MeshRenderer->IsEnabled()) << "the first wave falls at once";
}

TEST_F(EdgeMakingPhaseTest, TwoConfirmsCompleteEdgeMakingOnlyAndSnapTheStones) {
    EnterEdgeMaking();
    EdgeMakingPhase* phase = Current();
    Screen()->EdgeMakingSelector->SelectData(*Find(SelectorLockType::None));
    // Six frames in, the stones are still being laid, so the confirm has something to cut short.
    Seconds(0.2);  // mid-animation
    const int edge = Controller().GetCurrentPhaseIndex();
    auto* confirm = Screen()->ConfirmCancelControls->ConfirmButton();
    ASSERT_NE(confirm, nullptr);
    confirm->OnClick.Invoke();
    // Checked without another frame: the confirm itself puts each stone in its final pose.
    for (const auto& t : Tiles()->edgeMakingTiles) EXPECT_TRUE(InPlace(t));
    // Two more confirms, one straight to the phase and one by the button, arrive while the phase
    // is already ending.
    phase->OnConfirm();
    confirm->OnClick.Invoke();
    Seconds(1.5);
    // Moved on by exactly one; if each confirm had completed a phase, the index would be higher.
    ASSERT_EQ(Controller().GetCurrentPhaseIndex(), edge + 1);
    ASSERT_TRUE(dynamic_cast<Ombrix::Corvel::Levels::LevelPhase*>(Controller().GetCurrentPhase())->GetHasEnteredPhase());
    // A stale confirm (content may wire OnConfirm) while filling runs: it must not complete filling.
    phase->OnConfirm();
    confirm->OnClick.Invoke();
    Seconds(0.5);
    EXPECT_EQ(Controller().GetCurrentPhaseIndex(), edge + 1) << "one confirm completes edge making only";
}

// An edge item whose address loads a tile design, or nothing: one error naming it, and the
// style on the rim stays.
TEST_F(EdgeMakingPhaseTest, AnItemThatLoadsNoEdgeStyleKeepsThePreviousStyle) {
    EnterEdgeMaking();
    EdgeMakingPhase* phase = Current();
    Screen()->EdgeMakingSelector->SelectData(*Find(SelectorLockType::None));
    // Only the pointer is kept, to compare which material the stones wear before and after the bad
    // items.
    const Engine::Material* laid = Tiles()->edgeMakingTiles[0].MeshRenderer->GetSharedMaterial();
    auto& assets = runtime->GetService<Engine::AssetDatabase>();
    // This item exists and loads, but as a tile design, so it fails on its type; the stray one
    // below fails because its name is no known address.
    auto tile = assets.Load<Ombrix::Corvel::Inventory::DisplayableInventoryItem>("Data/Inventory/Items/TileAqua");
    auto stray = std::make_shared<Ombrix::Corvel::Inventory::DisplayableInventoryItem>();
    stray->SetName("NoSuchEdge");
    ASSERT_NE(tile, nullptr);
    int raised = 0;
    EdgeMakingController::OnSetEdgeTiles.AddListener([&](const EdgeMakingTilesProperties*) { ++raised; }, this);
    // Cleared so that the whole list of errors can be compared, including their order.
    log.Clear();
    phase->OnEdgeTilesSelected({tile, SelectorLockType::None});
    phase->OnEdgeTilesSelected({stray, SelectorLockType::None});
    EdgeMakingController::OnSetEdgeTiles.RemoveListeners(this);
    EXPECT_EQ(raised, 0);
    // The tile item gives one error, from the phase. The stray item gives two, because the failed
    // load is reported before the phase reports it.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"EdgeMakingPhase: edge item TileAqua does not load an EdgeMakingTilesProperties; the previous style stays",
                                        "Trying to load an asset with an address not registered in the Resourceable Assets NoSuchEdge",
                                        "EdgeMakingPhase: edge item NoSuchEdge does not load an EdgeMakingTilesProperties; the previous style stays"}));
    for (const auto& t : Tiles()->edgeMakingTiles) EXPECT_EQ(t.MeshRenderer->GetSharedMaterial(), laid);
}

// A skipped edge phase (a restart that skips it) still leaves the rim laid: the first owned
// style on every stone, each in its place.
TEST_F(EdgeMakingPhaseTest, ASkippedPhaseLaysTheFirstOwnedStyle) {
    // Tile laying comes before edge making, so the rim has no style yet and what is found on it
    // below comes from the skip.
    ASSERT_TRUE(StepUntil([&] { return dynamic_cast<TileLayingPhase*>(Controller().GetCurrentPhase()) != nullptr; }));
    bot.reset();
    EdgeMakingTilesAsset* tiles = Tiles();
    ASSERT_NE(tiles, nullptr);
    auto style = EdgeMakingPhase::FirstOwnedStyle(nullptr);
    ASSERT_NE(style, nullptr);
    // The phase has not been entered, so its references from the blackboard are filled in by hand
    // before OnSkip uses them.
    Phase()->InjectFromBB();
    Phase()->OnSkip();
    for (const auto& t : tiles->edgeMakingTiles) {
        EXPECT_TRUE(InPlace(t)) << t.TileTransform->GetSceneObject()->GetName();
        EXPECT_EQ(t.MeshRenderer->GetSharedMaterial(), style->Material.get());
    }
    // Two more seconds show that no animation left running moves the stones out of place
    // afterwards.
    Seconds(2.0);
    for (const auto& t : tiles->edgeMakingTiles) EXPECT_TRUE(InPlace(t));
}

}  // namespace
