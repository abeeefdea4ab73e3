/*
 * Plays the runner level from the main scene and checks both the run and the log it leaves. The
 * fixture saves progress, sets the content root and swaps in a recording audio backend before a
 * test loads the scene. From then on a test steps the runtime, follows the game by the name of the
 * current phase, and reads hits, power-ups and position from the runner on the level blackboard.
 * One test lets the bot steer, two go without it, and a last one saves no progress and sees the
 * runner phases left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Corvel/Inventory/InventorySettings.h"
#include "Corvel/Runner/ConstantForwardMovement.h"
#include "Corvel/Runner/RunnerController.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/StorageService.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Tests/Scripts/TapToStartOnTheMap.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/Runner/RunnerFeedback.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

// The shipped runner level played headless in the shipped main scene, the way a player reaches
// it: saved progress puts it next.
namespace {

using Ombrix::Corvel::Runner::ConstantForwardMovement;
using Ombrix::Corvel::Runner::RunnerController;

// Counts from 0, so the log shows this level as 6 of 10.
constexpr int kRunnerLevelIndex = 5;  // Level1 to Level5, then the runner ends the second day

struct RunOutcome {
    bool finished = false;
    double seconds = 0.0;  // from the start of the run to the finish
    int hazardHits = 0;
    int powerUps = 0;
    float finalZ = 0.0f;
};

class RunnerLevelTest : public ::testing::Test {
protected:
    RunnerLevelTest() : runtime({true, 0.05}) {
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards. The
        // engine owns the recorder and the tests read it through this pointer.
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        audio = backend.get();
        runtime.GetService<Engine::AudioEngine>().SetBackend(std::move(backend));
        runtime.GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
        // Progress is the index of the last completed level, so saving 4 makes index 5 come next.
        // It has to be saved before Start loads the scene.
        runtime.GetService<Engine::StorageService>().Store().SetInt(
            Ombrix::Corvel::Inventory::InventorySettings::KeyLastCompletedLevelIndex, kRunnerLevelIndex - 1);
    }

    void Start(bool withBot) {
        if (withBot) bot = std::make_unique<AutoplayBot>(runtime, 1, 60.0);
        ASSERT_NE(runtime.GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
        runtime.Step();
    }
    // An empty name stands for no controller or no phase, so the loops below can compare names
    // without a null check.
    std::string PhaseName() const {
        const LidoroLevelController* c = LidoroLevelController::Instance();
        const auto* phase = c ? c->GetCurrentPhase() : nullptr;
        return phase ? phase->GetSceneObject()->GetName() : std::string();
    }
    RunnerController* Runner() {
        LidoroLevelController* c = LidoroLevelController::Instance();
        return c ? c->GetLevelBlackboard().Get<RunnerController>() : nullptr;
    }
    // Steps until RunnerPlay starts, then until it completes (or `limit` seconds pass).
    RunOutcome PlayTheRun(double limit = 40.0) {
        RunOutcome run;
        // Gives up after 200 steps, so a level that does not reach the phase fails the check below
        // instead of hanging the test. That check is an EXPECT because ASSERT macros need a
        // function returning void.
        for (int i = 0; i < 200 && PhaseName() != "RunnerPlay"; ++i) runtime.Step();
        EXPECT_EQ(PhaseName(), "RunnerPlay");
        const double start = runtime.GetTime().time;
        while (PhaseName() == "RunnerPlay" && runtime.GetTime().time - start < limit) runtime.Step();
        // Leaving the phase counts as finishing. When the time limit ends the loop, the phase is
        // still RunnerPlay and this stays false.
        run.finished = PhaseName() != "RunnerPlay";
        run.seconds = runtime.GetTime().time - start;
        if (RunnerController* runner = Runner()) {
            const auto* feedback = runner->GetSceneObject()->GetComponent<RunnerFeedback>();
            // -1 marks a runner without RunnerFeedback, which the checks for a least number of
            // hits or power-ups reject. Without a runner the counts stay 0.
            run.hazardHits = feedback ? feedback->GetHazardHits() : -1;
            run.powerUps = feedback ? feedback->GetPowerUps() : -1;
            run.finalZ = runner->GetTransform()->GetPosition().z;
        }
        return run;
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& m : log.Messages(Engine::LogLevel::Info)) {
            // With position 0, rfind can match at the very start alone, so this is a starts-with
            // test that does not search the rest of the line.
            if (m.rfind(prefix, 0) == 0) out.push_back(m);
        }
        return out;
    }
    int Sounds(const std::string& clip) const {
        const auto events = audio->GetEvents(Engine::RecordingAudioBackend::Kind::Start);
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.clip == clip; }));
    }

    // Members are built in this order and destroyed in reverse: the log and the data folder are
    // there before the runtime and outlast it, and the bot, which was given the runtime, goes
    // before it.
    TestSupport::LogCapture log;
    TestSupport::ScopedDataFolder data;
    Engine::Runtime runtime;
    Engine::RecordingAudioBackend* audio = nullptr;
    std::unique_ptr<AutoplayBot> bot;
};

TEST_F(RunnerLevelTest, TheBotSteersAroundTheHazardsToTheFinishAndTheBuildingPhasesSkip) {
    Start(true);
    const RunOutcome run = PlayTheRun();
    ASSERT_TRUE(run.finished) << "the runner stopped at z " << run.finalZ;
    // Thirteen full tiles of 6 come to 78, so 76 leaves two units of slack before the last tile.
    EXPECT_GE(run.finalZ, 76.0f) << "the finish line is on the last of 14 tiles of 6";
    // The bot's opening (the settings) takes the first second or two; then it dodges them all.
    EXPECT_LE(run.hazardHits, 2);
    EXPECT_GE(run.powerUps, 1);
    EXPECT_GE(Sounds("RunnerPickUp"), run.powerUps);
    for (int i = 0; i < 100 && PhaseName() == "Tally"; ++i) runtime.Step();
    const std::vector<std::string> phases = Lines("Phase ");
    ASSERT_GE(phases.size(), 4u);
    // The whole list is compared, so a second level set up during the test would fail here too.
    EXPECT_EQ(Lines("Level "), (std::vector<std::string>{"Level 6 of 10 set up: Data/Levels/RunnerLevel (day 2)"}));
    // By the start of the line: the series' phase count grows with the game.
    const auto has = [&](const std::string& line) {
        return std::any_of(phases.begin(), phases.end(), [&](const std::string& p) { return p.rfind(line, 0) == 0; });
    };
    // The runner level starts on its track, not on the street map.
    EXPECT_TRUE(has("Phase Saga skipped")) << ::testing::PrintToString(phases);
    EXPECT_TRUE(has("Phase RunnerSetup (3 of ")) << ::testing::PrintToString(phases);
    EXPECT_TRUE(has("Phase RunnerPlay (4 of "));
    for (const char* skipped : {"Digging", "EdgeMaking", "PoolFilling", "FullPool", "Decoration"})
        EXPECT_TRUE(has(std::string("Phase ") + skipped + " skipped"));
    EXPECT_TRUE(has("Phase Tally ("));
    // The two counts belong together: the bot announced this phase once, and that one line names
    // Runner.
    EXPECT_EQ(Lines("Autoplay: RunnerPlay with ").size(), 1u);
    EXPECT_EQ(Lines("Autoplay: RunnerPlay with Runner").size(), 1u);
    // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << log.Messages(Engine::LogLevel::Error).front();
}

TEST_F(RunnerLevelTest, WithoutAFingerTheRunnerRunsIntoHazardsIsSlowedAndStillFinishes) {
    Start(false);
    const RunOutcome straight = PlayTheRun();
    ASSERT_TRUE(straight.finished);
    EXPECT_GE(straight.hazardHits, 6);
    // Each hit gives one sound and one haptic, hence equality with the count kept by
    // RunnerFeedback.
    EXPECT_EQ(Sounds("RunnerHit"), straight.hazardHits);
    const std::vector<std::string> debug = log.Messages(Engine::LogLevel::Debug);
    EXPECT_EQ(std::count(debug.begin(), debug.end(), "Haptic HeavyImpact"), straight.hazardHits);
    // 78 units at 9 a second take 8.7 s; each hit costs time.
    EXPECT_GT(straight.seconds, 78.0 / 9.0 + 0.3);
}

TEST_F(RunnerLevelTest, ARestartThatKeepsTheSceneRunsToTheFinishAgain) {
    Start(false);
    ASSERT_TRUE(PlayTheRun().finished);
    // The test loads no scene anew, so the restart itself has to make the finish line and the
    // hazards ready for another run.
    LidoroLevelController::Instance()->RestartLevel();
    const RunOutcome again = PlayTheRun();
    EXPECT_TRUE(again.finished) << "the finish line reported the first run only; runner at z " << again.finalZ;
    EXPECT_GE(again.hazardHits, 2) << "the hazards hit in the first run take part again";
}

TEST(RunnerLevelSkips, AConstructionLevelLeavesTheRunnerPhasesOut) {
    TestSupport::LogCapture log;
    TestSupport::ScopedDataFolder data;
    Engine::Runtime runtime({true, 0.05});
    runtime.GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
    ASSERT_NE(runtime.GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
    const auto digging = [&] {
        const LidoroLevelController* c = LidoroLevelController::Instance();
        return c && c->GetCurrentPhase() && c->GetCurrentPhase()->GetSceneObject()->GetName() == "Digging";
    };
    // With no progress saved the game opens on the street map, which waits for a tap. Tapping
    // before each step carries it on to Digging.
    for (int f = 0; f < 300 && !digging(); ++f) {
        TestSupport::TapToStartOnTheMap();
        runtime.Step();
    }
    const std::vector<std::string> infos = log.Messages(Engine::LogLevel::Info);
    // An opening bracket after the name means the phase ran, and "skipped" that it was left out:
    // the reverse of what the runner level logs.
    for (const std::string line : {"Phase Saga (", "Phase RunnerSetup skipped", "Phase RunnerPlay skipped", "Phase Digging ("}) {
        EXPECT_TRUE(std::any_of(infos.begin(), infos.end(), [&](const std::string& i) { return i.rfind(line, 0) == 0; })) << line;
    }
}

}  // namespace
