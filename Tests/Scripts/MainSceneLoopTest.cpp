#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Storage/StorageService.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/LidoroLevelController.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Tests/Support/LogCapture.h"

namespace {

// The shipped main scene, headless, on saved data in a temporary folder.
class MainSceneLoopTest : public ::testing::Test {
protected:
    void Start() {
        finger.reset();
        runtime.reset();
        Engine::RuntimeOptions options;
        // A player's frame rate: the strategies' gestures are paced for it.
        options.fixedDelta = 1.0 / 30.0;
        runtime = std::make_unique<Engine::Runtime>(options);
        // Digging waits for a finger.
        finger = std::make_unique<AutoplayBot>(*runtime, 1, 600.0);
        ASSERT_NE(runtime->GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
        runtime->Step();
    }
    // Steps until the saved index reaches `index`, within about six and a half minutes of game time; the phases'
    // durations are content, so the test waits on progress rather than on a clock.
    void PlayUntilSaved(int index) {
        for (int frame = 0; frame < 12000 && Saved("zadnjo_nivo") != index; ++frame) runtime->Step();
        ASSERT_EQ(Saved("zadnjo_nivo"), index);
        runtime->Step();
    }
    int Saved(const char* key) { return runtime->GetService<Engine::StorageService>().Store().GetInt(key, -99); }

    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<AutoplayBot> finger;
};

TEST_F(MainSceneLoopTest, PlaysLevelsInALoopAndASecondRunResumes) {
    Start();
    ASSERT_NE(LidoroInventory::Instance(), nullptr);
    ASSERT_NE(LidoroLevelController::Instance(), nullptr);
    EXPECT_EQ(LidoroLevelController::Instance()->GetCurrentLevelId(), "Level_0");
    EXPECT_EQ(Saved("zadnjo_nivo"), -99);

    // Two levels done; the third is under way.
    PlayUntilSaved(1);
    EXPECT_EQ(Saved("zadnjo_nivo_za_pokazuenje"), 3);
    EXPECT_EQ(LidoroLevelController::Instance()->GetCurrentLevelId(), "Level_2");
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());

    // A second run resumes after the last completed level, plays the rest of the series, the
    // runner level among them, then wraps to the first after the series' tenth.
    Start();
    EXPECT_EQ(LidoroLevelController::Instance()->GetCurrentLevelId(), "Level_2");
    PlayUntilSaved(2);
    EXPECT_EQ(LidoroLevelController::Instance()->GetCurrentLevelId(), "Level_3");
    for (int index = 3; index <= 9; ++index) PlayUntilSaved(index);
    EXPECT_EQ(LidoroLevelController::Instance()->GetCurrentLevelId(), "Level_0");
    EXPECT_EQ(LidoroLevelController::Instance()->GetDisplayableCurrentLevel(), 11);
}

}  // namespace
