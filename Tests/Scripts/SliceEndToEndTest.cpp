#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioEngine.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/Pool/HouseHolder.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Tests/Support/LogCapture.h"

// The shipped main scene played headless, as the program plays it: levels follow each other,
// progress is saved, and a second run over the same saved data goes on where the first stopped.
namespace {

struct Play {
    std::vector<int> levels;  // the global index of every level set up, in order
    int saved = -1;           // the last completed index in the saved data at the end
    std::vector<std::string> errors;
    std::vector<std::string> sounds;  // clips started, in order
};

class SliceEndToEndTest : public ::testing::Test {
protected:

    static Play Run(double seconds) {
        TestSupport::LogCapture log;
        Play play;
        Engine::Runtime runtime({true, 0.1});
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        Engine::RecordingAudioBackend* audio = backend.get();
        runtime.GetService<Engine::AudioEngine>().SetBackend(std::move(backend));
        runtime.GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
        AutoplayBot finger(runtime, 1, 600.0);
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
        for (const auto& e : audio->GetEvents(Engine::RecordingAudioBackend::Kind::Start)) play.sounds.push_back(e.clip);
        return play;
    }

    // Both runs share this saved data.
    TestSupport::ScopedDataFolder data;
};

TEST_F(SliceEndToEndTest, LevelsFollowEachOtherAndASecondRunResumesAtTheNextLevel) {
    const Play first = Run(240.0);
    EXPECT_TRUE(first.errors.empty()) << first.errors.front();
    ASSERT_GE(first.levels.size(), 3u);
    EXPECT_EQ(first.levels[0], 0);
    EXPECT_EQ(first.levels[1], 1);
    EXPECT_EQ(first.levels[2], 2);
    EXPECT_EQ(first.saved, first.levels[first.levels.size() - 2]);
    // Music from the start, the spade's thuds while a pit is dug (the second level skips
    // digging), a splash as each pool starts filling, the reward bar filling on the tally, the
    // coins as the reward is claimed and as they land, a chime as each level ends.
    std::vector<std::string> flow;
    int thuds = 0;
    for (const std::string& sound : first.sounds) {
        if (sound == "Click") continue;  // the bot's taps on the HUD
        if (sound != "Dig") flow.push_back(sound), thuds = 0;
        else if (thuds++ == 0) flow.push_back(sound);
    }
    ASSERT_GE(flow.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(flow.begin(), flow.begin() + 7),
              (std::vector<std::string>{"Music", "Dig", "Splash", "UnlockFill", "Coins", "CoinsHit", "Chime"}));

    const Play second = Run(1.0);
    ASSERT_FALSE(second.levels.empty());
    EXPECT_EQ(second.levels.front(), (first.saved + 1) % 4);
}

}  // namespace
