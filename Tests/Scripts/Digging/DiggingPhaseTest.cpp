/*
 * Runs the shipped main scene frame by frame and checks how the digging phase starts, finishes, is
 * skipped and is restarted. Each test gets its own runtime from the fixture, steps it until a
 * condition holds, then reads the pit's progress, the renderers, the recorded sounds and the felt
 * haptics. Strokes come from an autoplay bot held in the finger member, so a test without one
 * shows the phase waiting. The level controller is reached through its global instance and the
 * pool and tool through its blackboard, so these helpers work only while the scene is loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Engine/Audio/AudioEngine.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DesktopHapticsDevice.h"
#include "Engine/Device/HapticsService.h"
#include "Scripts/Digging/DiggingTool.h"
#include "Scripts/Digging/DiggingToolSettings.h"
#include "Scripts/Digging/DiggingTutorial.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Scripts/Digging/DiggingPhase.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/MeshMorphing/ShapeMorpher.h"
#include "Scripts/Pool/PoolController.h"
#include "Tests/Scripts/TapToStartOnTheMap.h"
#include "Tests/Support/LogCapture.h"

namespace {

// The shipped main scene at 0.1 s a frame, with a recorded audio backend.
class DiggingPhaseTest : public ::testing::Test {
protected:
    DiggingPhaseTest() {
        runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{true, 0.1});
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        // The raw pointer is taken before the move, which empties the local unique_ptr. From then
        // on the audio engine owns the backend, so this pointer must not be used after the runtime
        // is gone.
        audio = backend.get();
        runtime->GetService<Engine::AudioEngine>().SetBackend(std::move(backend));
        // The backend and the content root are set before the scene loads, because loading needs
        // the root and sounds started from then on should be recorded.
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
        EXPECT_NE(runtime->GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
        runtime->Step();
    }
    ~DiggingPhaseTest() override {
        // The bot was built on a reference to the runtime, so it has to go first. Both go while
        // the log capture and data folder members still exist.
        finger.reset();
        runtime.reset();
    }
    LidoroLevelController& Controller() { return *LidoroLevelController::Instance(); }
    PoolController* Pool() { return Controller().GetLevelBlackboard().Get<PoolController>(); }
    // Null whenever another kind of phase is current, so the tests also use it to ask whether
    // digging is running.
    DiggingPhase* Digging() { return dynamic_cast<DiggingPhase*>(Controller().GetCurrentPhase()); }
    template <class P>
    bool StepUntil(P done, int frames = 600) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // default of 600 frames is 60 seconds of game time at 0.1 s a frame.
        for (int f = 0; f < frames && !done(); ++f) {
            TestSupport::TapToStartOnTheMap();
            runtime->Step();
        }
        // Asked once more, so a condition met by the very last step still counts.
        return done();
    }
    int Sounds(const std::string& clip) const {
        // Adds one for each start event whose clip name matches exactly; the comparison's bool is
        // summed as 0 or 1.
        int n = 0;
        for (const auto& e : audio->GetEvents(Engine::RecordingAudioBackend::Kind::Start)) n += e.clip == clip;
        return n;
    }
    std::size_t Felt() const {
        return dynamic_cast<Engine::DesktopHapticsDevice&>(runtime->GetService<Engine::HapticsService>().GetDevice()).GetFelt().size();
    }
    // What was felt apart from button presses (the buttons' medium impact).
    std::size_t FeltBesidesPresses() const {
        // A cast to a reference throws std::bad_cast if the device is of another type, so a wrong
        // setup fails loudly instead of counting nothing.
        const auto& felt = dynamic_cast<Engine::DesktopHapticsDevice&>(runtime->GetService<Engine::HapticsService>().GetDevice()).GetFelt();
        return static_cast<std::size_t>(std::count_if(felt.begin(), felt.end(), [](const auto& f) { return f.pattern != Engine::HapticPattern::MediumImpact; }));
    }

    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<AutoplayBot> finger;
    Engine::RecordingAudioBackend* audio = nullptr;
};

TEST_F(DiggingPhaseTest, AFingerDigsThePitThenTheSweepFinishesItAndThePhaseEnds) {
    ASSERT_TRUE(StepUntil([&] { return Digging() != nullptr; }));
    PoolController* pool = Pool();
    ASSERT_NE(pool, nullptr);
    ShapeMorpher* morpher = pool->ShapeMorpher.Get();
    ASSERT_TRUE(morpher && morpher->CanMorph());
    // Without a finger nothing happens: the phase waits.
    runtime->RunFrames(50);
    EXPECT_NE(Digging(), nullptr);
    EXPECT_EQ(morpher->GetProgress(), 0.0f);
    EXPECT_EQ(Sounds("Dig"), 0);
    // The tiles wait below the dirt until digging is over.
    EXPECT_FALSE(pool->PoolSidesRenderer->GetSceneObject()->IsActiveInHierarchy());

    finger = std::make_unique<AutoplayBot>(*runtime, 1, 600.0);
    // The phase is looked up again each frame and tested for null first, because the current phase
    // can change during a step.
    ASSERT_TRUE(StepUntil([&] { return Digging() != nullptr && Digging()->IsFinishing(); }));
    const float atCompletion = morpher->GetProgress();
    const float percentage = DiggingToolSettings::GlobalInstance()->AutoCompletePercentage();
    // Progress runs from 0 to 1 while the setting is in percent, hence the factor: a progress of
    // 0.85 is compared as 85.
    EXPECT_GE(atCompletion * 100.0f, percentage);
    EXPECT_LT(atCompletion * 100.0f, percentage + 10.0f) << "completion is tested after every stroke";
    EXPECT_GT(Sounds("Dig"), 3);
    const DiggingTool* tool = Controller().GetLevelBlackboard().Get<DiggingTool>();
    // The tool object is switched off while the sweep runs, so the bot's finger, still active
    // here, cannot add strokes to it.
    EXPECT_FALSE(tool->GetSceneObject()->IsActiveInHierarchy()) << "no strokes during the sweep";

    // The sweep is left to run on until another phase, or none, is current.
    ASSERT_TRUE(StepUntil([&] { return Digging() == nullptr; }));
    runtime->RunFrames(10);  // the exit routine fills the bar first
    EXPECT_EQ(morpher->GetProgress(), 1.0f);
    EXPECT_FALSE(pool->PoolTopRenderer->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_TRUE(pool->PoolSidesRenderer->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

TEST_F(DiggingPhaseTest, ASkippedPitIsDugAtOnceWithoutSweepSoundOrHaptics) {
    // The second level skips digging: play the first one through.
    finger = std::make_unique<AutoplayBot>(*runtime, 1, 600.0);
    // Level indexes start at 0, so 1 is the second level. A whole level needs more than the
    // default limit: 3000 frames are 300 seconds of game time.
    ASSERT_TRUE(StepUntil([&] { return Controller().GetCurrentGlobalLevelIndex() == 1; }, 3000));
    // The counts are taken after the first level, whose digging did make sounds, so that equality
    // at the end speaks for the skipped pit alone.
    const int digs = Sounds("Dig");
    const std::size_t felt = FeltBesidesPresses();
    // The map's Tap to start pressed without the bot's finger.
    finger.reset();
    // Straight on to tile laying.
    ASSERT_TRUE(StepUntil([&] { return Controller().GetCurrentPhase()->GetSceneObject()->GetName() == "TileLaying"; }));
    PoolController* pool = Pool();
    ASSERT_NE(pool, nullptr);
    // Exactly 1, the same end state a finished sweep leaves, though no stroke was made on this
    // level.
    EXPECT_EQ(pool->ShapeMorpher->GetProgress(), 1.0f);
    // No concrete phase follows: the skip took the cover off itself.
    EXPECT_FALSE(pool->PoolTopRenderer->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_TRUE(pool->PoolBottomRenderer->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_EQ(Sounds("Dig"), digs);
    EXPECT_EQ(FeltBesidesPresses(), felt);
}

TEST_F(DiggingPhaseTest, ResetDuringTheSweepStopsItAndNothingReachesTheNextPlay) {
    ASSERT_TRUE(StepUntil([&] { return Digging() != nullptr; }));
    finger = std::make_unique<AutoplayBot>(*runtime, 1, 600.0);
    ASSERT_TRUE(StepUntil([&] { return Digging() != nullptr && Digging()->IsFinishing(); }));
    // Kept across the restart, because Digging() may return null afterwards and the question is
    // whether this very phase has stopped finishing.
    DiggingPhase* phase = Digging();
    // Without the bot nothing digs the restarted level, so progress seen later could only come
    // from the old sweep.
    finger.reset();
    Controller().RestartLevel();
    runtime->Step();
    EXPECT_FALSE(phase->IsFinishing());
    // The same level again, waiting for its first stroke, on a new pit.
    ASSERT_TRUE(StepUntil([&] { return Digging() != nullptr; }));
    // Four seconds of game time, in which a sweep that survived the restart would show up as
    // progress or as an ended phase.
    runtime->RunFrames(40);
    EXPECT_NE(Digging(), nullptr);
    EXPECT_EQ(Pool()->ShapeMorpher->GetProgress(), 0.0f);
    EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), 0);
}

TEST_F(DiggingPhaseTest, TheHintWaitsInRealTime) {
    ASSERT_TRUE(StepUntil([&] { return Digging() != nullptr; }));
    DiggingTutorial* hint = Pool()->DiggingTutorial.Get();
    ASSERT_NE(hint, nullptr);
    // Hiding and showing again starts the wait here, so the frames counted below do not depend on
    // how long the scene has already run.
    hint->HideDiggingTutorial();
    hint->ShowDiggingTutorial();
    // Game time nearly stopped: the hint still appears after its delay of real time.
    Engine::Time::SetTimeScale(0.01f);
    // Adding 0.5 before the cast rounds to the nearest frame. A delay of 3 s should give 30
    // frames, but a quotient a hair below 30 would be cut to 29 without it.
    const int frames = static_cast<int>(hint->GetDelay() / 0.1f + 0.5f);
    // Checked two frames before the delay is up and, after four more, two frames past it, which
    // leaves room for a frame of difference either way. At this time scale a frame adds only 0.001
    // s of game time, so a wait in game time would not be over.
    runtime->RunFrames(frames - 2);
    EXPECT_FALSE(hint->GetSceneObject()->IsActiveInHierarchy());
    runtime->RunFrames(4);
    EXPECT_TRUE(hint->GetSceneObject()->IsActiveInHierarchy());
    // The time scale is static and would otherwise stay slowed for whatever runs next in this
    // process.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(DiggingPhaseTest, ASweepWithoutAUsableRadiusFinishesAtOnce) {
    ASSERT_TRUE(StepUntil([&] { return Digging() != nullptr; }));
    DiggingToolSettings* settings = DiggingToolSettings::GlobalInstance();
    // The settings object is a shared global instance, so the good radius is kept and put back
    // after the loop.
    const float radius = settings->radius;
    // NaN has a case of its own because each ordered comparison with it is false: a test for
    // radius <= 0 would let it through. Infinity passes such a test too.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        // Cleared for each value, so the count of one error below belongs to this radius only.
        log.Clear();
        settings->radius = bad;
        DiggingTool* tool = Controller().GetLevelBlackboard().Get<DiggingTool>();
        Engine::RoutineHandle h = tool->StartRoutine(tool->FinishAreaCoroutine({Pool()->ShapeMorpher.Get()}));
        // No frame is stepped in between, so the routine must have ended within StartRoutine
        // itself.
        EXPECT_FALSE(h.IsRunning()) << bad;
        EXPECT_EQ(Pool()->ShapeMorpher->GetProgress(), 1.0f);
        ASSERT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u) << bad;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the text and leaves its ending open.
        EXPECT_EQ(log.Messages(Engine::LogLevel::Error)[0].rfind("DiggingToolSettings 'DiggingToolSettings' radius: must be a positive number", 0), 0u);
    }
    settings->radius = radius;
}

}  // namespace
