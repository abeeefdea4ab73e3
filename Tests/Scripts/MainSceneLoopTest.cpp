#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Storage/StorageService.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/LidoroLevelController.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace {

// The shipped main scene, headless, on saved data in a temporary folder.
class MainSceneLoopTest : public ::testing::Test {
protected:
    void Run(double seconds) {
        runtime.reset();
        Engine::RuntimeOptions options;
        options.fixedDelta = 0.1;
        runtime = std::make_unique<Engine::Runtime>(options);
        ASSERT_NE(runtime->GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
        runtime->RunFrames(static_cast<int>(seconds / options.fixedDelta + 0.5));
    }
    int Saved(const char* key) { return runtime->GetService<Engine::StorageService>().Store().GetInt(key, -99); }

    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(MainSceneLoopTest, PlaysLevelsInALoopAndASecondRunResumes) {
    Run(0.05);
    ASSERT_NE(LidoroInventory::Instance(), nullptr);
    ASSERT_NE(LidoroLevelController::Instance(), nullptr);
    EXPECT_EQ(LidoroLevelController::Instance()->GetCurrentLevelId(), "Level_0");
    EXPECT_EQ(Saved("zadnjo_nivo"), -99);

    // Three one-second phases a level: after 7 s two levels are done and the third is under way.
    Run(7.0);
    EXPECT_EQ(Saved("zadnjo_nivo"), 1);
    EXPECT_EQ(Saved("zadnjo_nivo_za_pokazuenje"), 3);
    EXPECT_EQ(LidoroLevelController::Instance()->GetCurrentLevelId(), "Level_2");
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());

    // A second run resumes after the last completed level, then wraps to the first.
    Run(3.5);
    EXPECT_EQ(Saved("zadnjo_nivo"), 2);
    EXPECT_EQ(LidoroLevelController::Instance()->GetCurrentLevelId(), "Level_0");
    EXPECT_EQ(LidoroLevelController::Instance()->GetDisplayableCurrentLevel(), 4);
}

}  // namespace
