/*
 * Plays the shipped Main scene up to its first tally and checks in what order a press on Claim
 * pays, saves, sends out the coins and ends the phase. The fixture does the playing in its
 * constructor, and the test then presses the button itself and counts frames. A frame is a fixed
 * 0.1 s, so frame counts stand for times.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Storage/StorageService.h"
#include "Engine/UI/Button.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/Tally/SpriteFlyer.h"
#include "Scripts/Tally/TallyPhase.h"
#include "Scripts/Tally/TallyScreen.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"

// Claiming on the shipped slice's first tally, the bot gone once Claim can be pressed.
namespace {

class TallyClaimTest : public ::testing::Test {
protected:
    TallyClaimTest() : runtime({true, 0.1}) {
        runtime.GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
        EXPECT_NE(runtime.GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
        // Local to the constructor, so the bot cannot press Claim before the test does. The loop
        // gives up after 2200 frames, 220 s of play, and the test then stops on a null Screen().
        auto bot = std::make_unique<AutoplayBot>(runtime, 1, 600.0);
        for (int f = 0; f < 2200 && Screen() == nullptr; ++f) runtime.Step();
    }

    // The tally screen of the current phase once Claim can be pressed.
    TallyScreen* Screen() const {
        const LidoroLevelController* controller = LidoroLevelController::Instance();
        auto* phase = controller != nullptr ? dynamic_cast<TallyPhase*>(controller->GetCurrentPhase()) : nullptr;
        TallyScreen* s = phase != nullptr ? phase->tallyScreen.Get() : nullptr;
        return s != nullptr && s->ClaimButton.Get() != nullptr && s->ClaimButton->interactable ? s : nullptr;
    }
    bool InTally() const {
        const LidoroLevelController* controller = LidoroLevelController::Instance();
        return controller != nullptr && dynamic_cast<TallyPhase*>(controller->GetCurrentPhase()) != nullptr;
    }
    // Reads the store and not the inventory, so it shows what a restart would find; -1 means
    // nothing is saved.
    int Stored() { return runtime.GetService<Engine::StorageService>().Store().GetInt("keshkolica", -1); }

    // Declared before the runtime, so the folder exists when the runtime starts and outlasts it on
    // teardown.
    TestSupport::ScopedDataFolder data;
    Engine::Runtime runtime;
};

TEST_F(TallyClaimTest, ClaimSavesTheRewardBeforeTheCoinsFlyAndEndsThePhaseAfterTheBurst) {
    TallyScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    LidoroInventory* inventory = LidoroInventory::Instance();
    const SpriteFlyer* flyer = screen->MoneySpriteFlyer.Get();
    ASSERT_NE(flyer, nullptr);
    const int before = inventory->GetCurrentMoney();
    int coinsOutWhenPaid = -1, storedWhenPaid = -1;
    // Samples both values at the moment the money changes, inside Press. Zero coins out and the
    // new sum already stored prove that saving comes before the flight; a value left at -1 would
    // mean the listener never ran.
    inventory->OnMoneyChanged.AddListener([&](int) {
        coinsOutWhenPaid = flyer->FlyingCount();
        storedWhenPaid = Stored();
    });

    screen->ClaimButton->Press();
    EXPECT_EQ(inventory->GetCurrentMoney(), before + 100);  // the first level pays 100
    EXPECT_EQ(coinsOutWhenPaid, 0);
    EXPECT_EQ(storedWhenPaid, before + 100);
    EXPECT_EQ(flyer->FlyingCount(), 30);

    // A second tap during the burst does nothing.
    screen->ClaimButton->Press();
    EXPECT_EQ(inventory->GetCurrentMoney(), before + 100);
    EXPECT_EQ(flyer->FlyingCount(), 30);

    // 0.8 s of flight and 1 s after the hit.
    for (int f = 0; f < 16; ++f) runtime.Step();
    EXPECT_EQ(flyer->FlyingCount(), 0);
    EXPECT_TRUE(InTally());
    for (int f = 0; f < 5; ++f) runtime.Step();
    EXPECT_FALSE(InTally());
    EXPECT_EQ(Stored(), before + 100);
}

}  // namespace
