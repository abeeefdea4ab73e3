#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Storage/DataFolder.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/Pool/HouseHolder.h"
#include "Tests/Support/LogCapture.h"

// The shipped main scene played headless, as the program plays it: levels follow each other,
// progress is saved, and a second run over the same saved data goes on where the first stopped.
namespace {

struct Play {
    std::vector<int> levels;  // the global index of every level set up, in order
    int saved = -1;           // the last completed index in the saved data at the end
    std::vector<std::string> errors;
};

class SliceEndToEndTest : public ::testing::Test {
protected:
    SliceEndToEndTest() : previous(Engine::DataFolder::Path()), data(Engine::DataFolder::CreateTemporary()) {
        Engine::DataFolder::SetPath(data);
    }
    ~SliceEndToEndTest() override {
        Engine::DataFolder::SetPath(previous);
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    static Play Run(double seconds) {
        TestSupport::LogCapture log;
        Play play;
        Engine::Runtime runtime({true, 0.1});
        runtime.GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
        EXPECT_NE(runtime.GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
        for (int frame = 0; frame < static_cast<int>(seconds * 10.0); ++frame) {
            runtime.Step();
            const LidoroLevelController* controller = LidoroLevelController::Instance();
            const int index = controller ? controller->GetCurrentGlobalLevelIndex() : -1;
            if (index >= 0 && (play.levels.empty() || play.levels.back() != index)) play.levels.push_back(index);
            // One house and one pool below the holder at every frame, whatever the level.
            const HouseHolder* holder = runtime.GetScenes().FindFirst<HouseHolder>();
            EXPECT_TRUE(holder != nullptr && holder->GetSceneObject()->GetChildCount() == 1u) << "frame " << frame;
        }
        play.saved = LidoroInventory::Instance()->ReadLastCompletedLevelLevelIndex();
        play.errors = log.Messages(Engine::LogLevel::Error);
        return play;
    }

    std::filesystem::path previous;
    std::filesystem::path data;
};

TEST_F(SliceEndToEndTest, LevelsFollowEachOtherAndASecondRunResumesAtTheNextLevel) {
    const Play first = Run(15.0);
    EXPECT_TRUE(first.errors.empty()) << first.errors.front();
    ASSERT_GE(first.levels.size(), 3u);
    EXPECT_EQ(first.levels[0], 0);
    EXPECT_EQ(first.levels[1], 1);
    EXPECT_EQ(first.levels[2], 2);
    EXPECT_EQ(first.saved, first.levels[first.levels.size() - 2]);

    const Play second = Run(1.0);
    ASSERT_FALSE(second.levels.empty());
    EXPECT_EQ(second.levels.front(), (first.saved + 1) % 3);
}

}  // namespace
