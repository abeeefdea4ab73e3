#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Scripts/LidoroLevelController.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

// Assets across level changes of the shipped slice: every level's house and pool are read ahead
// of its set-up, so the set-up frame reads no asset file, and what the levels before it used is
// released rather than kept for the whole street.
namespace {

std::size_t LoadedPoolModels(const Engine::AssetDatabase& assets) {
    const std::vector<std::string> paths = assets.LoadedPaths();
    return static_cast<std::size_t>(std::count_if(paths.begin(), paths.end(), [](const std::string& p) {
        // A pool's template: Models/<Pool>/<Pool>.
        const auto slash = p.find('/', 7);
        return p.rfind("Models/Pool", 0) == 0 && slash != std::string::npos && p.substr(7, slash - 7) == p.substr(slash + 1);
    }));
}

TEST(LevelAssets, SetUpsReadNoAssetFileAndOnlyTheCurrentAndNextLevelsStayLoaded) {
    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
    Engine::Runtime runtime({true, 1.0 / 30.0});
    auto& assets = runtime.GetService<Engine::AssetDatabase>();
    assets.SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
    // Digging waits for a finger.
    AutoplayBot bot(runtime, 1, 600.0);
    ASSERT_NE(runtime.GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);

    int level = -1, setUps = 0, framesSinceSetUp = 0;
    // Two rounds of the street's three levels.
    for (int frame = 0; frame < 30000 && setUps < 7; ++frame) {
        const std::size_t loadsBefore = assets.DiskLoadCount();
        const auto pathsBefore = assets.LoadedPaths();
        runtime.Step();
        const LidoroLevelController* controller = LidoroLevelController::Instance();
        ASSERT_NE(controller, nullptr);
        ++framesSinceSetUp;
        if (controller->GetCurrentGlobalLevelIndex() != level) {
            level = controller->GetCurrentGlobalLevelIndex();
            // The first set-up loads the slice itself.
            if (++setUps > 1) {
                std::string read;
                for (const auto& p : assets.LoadedPaths()) {
                    if (std::find(pathsBefore.begin(), pathsBefore.end(), p) == pathsBefore.end()) read += " " + p;
                }
                EXPECT_EQ(assets.DiskLoadCount(), loadsBefore) << "set-up " << setUps << " read asset files:" << read;
            }
            framesSinceSetUp = 0;
        }
        if (framesSinceSetUp == 5) {
            EXPECT_LE(LoadedPoolModels(assets), 2u) << "after set-up " << setUps;
        }
    }
    EXPECT_EQ(setUps, 7);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << ::testing::PrintToString(log.Messages(Engine::LogLevel::Error));
}

}  // namespace
