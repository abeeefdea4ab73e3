/*
 * Plays the grass cutting phase in the real main scene and checks the lawn, the mower and the
 * recorded sounds. A test opens a level that has the phase, then either lets the autoplay bot move
 * the finger or calls the mower directly, and steps frames until a condition holds or a limit runs
 * out. Lawn and tool come from the level's blackboard, so they are looked up after the level is
 * set up. One test repeats the mowing on an upright screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Engine/Audio/AudioEngine.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/GrassRenderer.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Tests/Scripts/TapToStartOnTheMap.h"
#include "Scripts/GrassCutting/Grass.h"
#include "Scripts/GrassCutting/GrassCuttingPhase.h"
#include "Scripts/GrassCutting/GrassTool.h"
#include "Scripts/LidoroLevelController.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace {

// The shipped main scene at 0.1 s a frame (unless told), with a recorded audio backend, on the first level
// that opens on an overgrown lawn.
class GrassCuttingPhaseTest : public ::testing::Test {
protected:
    explicit GrassCuttingPhaseTest(double step = 0.1) {
        runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{true, step});
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        // The plain pointer is taken before the move. The audio engine owns the backend from then
        // on, so it is valid only until the runtime is reset.
        audio = backend.get();
        runtime->GetService<Engine::AudioEngine>().SetBackend(std::move(backend));
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
        // The backend and the content root have to be set before the scene loads. EXPECT is used
        // because ASSERT returns from the function, which a constructor does not allow.
        EXPECT_NE(runtime->GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
        runtime->Step();
    }
    ~GrassCuttingPhaseTest() override {
        // The bot was built on a reference to the runtime, so it has to go first.
        bot.reset();
        runtime.reset();
    }
    LidoroLevelController& Controller() { return *LidoroLevelController::Instance(); }
    // Null both when no phase is running and when another one is, so "Mowing() == nullptr" serves
    // as the sign that mowing has ended.
    GrassCuttingPhase* Mowing() { return dynamic_cast<GrassCuttingPhase*>(Controller().GetCurrentPhase()); }
    Grass* Lawn() { return Controller().GetLevelBlackboard().Get<Grass>(); }
    GrassTool* Tool() { return Controller().GetLevelBlackboard().Get<GrassTool>(); }
    // Opens the first level with a mowing phase and waits for the phase.
    bool OpenMowingLevel() {
        // Tries three levels for 150 frames each, which is 15 s at 0.1 s a frame. A level that
        // opens on another phase uses up its frames and the next is set up.
        for (int level = 0; level < 3; ++level) {
            Controller().SetupLevel(level, false, false);
            for (int f = 0; f < 150 && Mowing() == nullptr; ++f) {
                TestSupport::TapToStartOnTheMap();
                runtime->Step();
            }
            if (Mowing() != nullptr) return true;
        }
        return false;
    }
    // The condition is tested before each frame and once more after the last, so success in the
    // final frame still counts, and no frame runs if it already holds. The default 900 frames are
    // 90 s at 0.1 s each.
    template <class P>
    bool StepUntil(P done, int frames = 900) {
        for (int f = 0; f < frames && !done(); ++f) {
            TestSupport::TapToStartOnTheMap();
            runtime->Step();
        }
        return done();
    }
    // Counts over the whole recording since the backend was set, so the tests expect running
    // totals and not new events.
    int Count(Engine::RecordingAudioBackend::Kind kind, const std::string& clip) const {
        int n = 0;
        for (const auto& e : audio->GetEvents(kind)) n += e.clip == clip;
        return n;
    }
    int Starts(const std::string& clip) const { return Count(Engine::RecordingAudioBackend::Kind::Start, clip); }

    // Members are built in this order, so the data folder and the log capture are ready before the
    // runtime and outlast it.
    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<AutoplayBot> bot;
    Engine::RecordingAudioBackend* audio = nullptr;
};

TEST_F(GrassCuttingPhaseTest, TheFingerMowsUntilTheThresholdThenTheRestIsCutAndThePhaseEnds) {
    ASSERT_TRUE(OpenMowingLevel());
    Grass* lawn = Lawn();
    GrassTool* tool = Tool();
    ASSERT_TRUE(lawn && tool);
    EXPECT_TRUE(lawn->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_TRUE(tool->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_EQ(lawn->Renderer->GetCutTexture(), tool->Painting()->PaintTexture()) << "the lawn shows the tool's mask";
    // Three seconds without a bot, to show that the mower cuts nothing by itself.
    runtime->RunFrames(30);
    EXPECT_EQ(tool->GetCompletionPercentage(), 0.0f) << "without a finger nothing is cut";
    EXPECT_EQ(Starts("GrassCut"), 0);

    float atEnd = 0.0f;
    // Read inside the event, since the rest of the lawn is cut afterwards and a later reading
    // would hide where the threshold was met.
    tool->OnComplete.AddListener([&] { atEnd = tool->GetCompletionPercentage(); }, this);
    bot = std::make_unique<AutoplayBot>(*runtime, 3, 600.0);
    ASSERT_TRUE(StepUntil([&] { return Mowing() == nullptr; })) << tool->GetCompletionPercentage();
    tool->OnComplete.RemoveListeners(this);
    const float threshold = tool->Settings()->autoCompletePercentage;
    EXPECT_GE(atEnd, threshold);
    EXPECT_LT(atEnd, threshold + 5.0f) << "completion is tested every frame";
    EXPECT_GT(Starts("MowerHum"), 0);
    EXPECT_GT(Starts("GrassCut"), 0);
    const Engine::RenderTexture& mask = *tool->Painting()->PaintTexture();
    // Samples the mask on a coarse grid to keep it quick: one of 256 by 256 gives 7 by 7 texels. A
    // red value near 0 means cut.
    for (int y = 0; y < mask.GetHeight(); y += 37) {
        for (int x = 0; x < mask.GetWidth(); x += 41) ASSERT_LT(mask.TexelUnchecked(x, y).r, 0.1f) << x << "," << y;
    }
    EXPECT_FALSE(lawn->GetSceneObject()->IsActiveInHierarchy()) << "the exit hides the lawn";
    EXPECT_FALSE(tool->GetSceneObject()->IsActiveInHierarchy()) << "the mower is off once the lawn is done";
    // Turns each logged error into a failure that shows its text.
    for (const std::string& m : log.Messages(Engine::LogLevel::Error)) ADD_FAILURE() << m;
}

// A phone held upright (the window's default shape) shows less of the lawn's width than the
// landscape default of runs without a window: the lawn runs past both sides. A player still
// mows it by sweeping to the screen's edges; the finger must do the same. Twenty frames a
// second, as a window on a slow machine draws.
class GrassCuttingUprightTest : public GrassCuttingPhaseTest {
protected:
    GrassCuttingUprightTest() : GrassCuttingPhaseTest(1.0 / 20.0) {
        // The camera's screen size is static and would leak into later tests, so the destructor
        // puts it back. The input's size belongs to a service of this runtime and ends with it.
        Engine::Camera::SetScreenSize(540, 960);
        runtime->GetService<Engine::Input>().SetScreenSize({540.0f, 960.0f});
    }
    ~GrassCuttingUprightTest() override { Engine::Camera::SetScreenSize(screenWas.x, screenWas.y); }
    // Initialised before the constructor body runs, so it holds the size from before the change.
    glm::ivec2 screenWas = Engine::Camera::GetScreenSize();
};

TEST_F(GrassCuttingUprightTest, TheFingerSweepsToTheScreensEdgesAndTheLawnIsFinished) {
    ASSERT_TRUE(OpenMowingLevel());
    GrassTool* tool = Tool();
    ASSERT_NE(tool, nullptr);
    runtime->RunFrames(10);
    const Engine::Bounds b = Lawn()->Renderer->GetWorldBounds();
    const Engine::Camera* camera = Engine::Camera::GetMain();
    ASSERT_NE(camera, nullptr);
    // Projects the two lower corners at the middle depth. The absolute difference is used below
    // because the order on screen depends on which side the camera looks from.
    const float left = camera->WorldToScreenPoint({b.GetMin().x, b.GetMin().y, b.center.z}).x;
    const float right = camera->WorldToScreenPoint({b.GetMax().x, b.GetMin().y, b.center.z}).x;
    // On a lawn that fits the screen the test would pass without any sweep to the edges.
    ASSERT_GT(std::abs(right - left), 540.0f) << "the fixture needs a lawn wider than the screen";

    bot = std::make_unique<AutoplayBot>(*runtime, 3, 600.0);
    // A minute of mowing is far more than a sweep or two needs.
    EXPECT_TRUE(StepUntil([&] { return Mowing() == nullptr; }, 1200)) << tool->GetCompletionPercentage() << "% cut";
    for (const std::string& m : log.Messages(Engine::LogLevel::Error)) ADD_FAILURE() << m;
}

TEST_F(GrassCuttingPhaseTest, LevelsThatSkipMowingNeverShowTheLawnOrTheMower) {
    Controller().SetupLevel(0, false, false);
    // The phase is null between levels and phases, so that is tested before its name is read.
    ASSERT_TRUE(StepUntil([&] { return Controller().GetCurrentPhase() != nullptr &&
                                       Controller().GetCurrentPhase()->GetSceneObject()->GetName() == "Digging"; }, 200));
    EXPECT_FALSE(Lawn()->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_FALSE(Tool()->GetSceneObject()->IsActiveInHierarchy());
}

TEST_F(GrassCuttingPhaseTest, TheMowersSoundAndBuzzFollowTheCutAndComeBackAtOnceWhenCuttingResumes) {
    ASSERT_TRUE(OpenMowingLevel());
    Mower* mower = Tool()->Mower.Get();
    ASSERT_NE(mower, nullptr);
    Engine::ParticleSystem* clippings = mower->GrassParticles.Get();
    ASSERT_NE(clippings, nullptr);
    // Called directly, with no bot running, so the test decides when cutting starts and stops.
    mower->CutGrass();
    runtime->Step();
    EXPECT_TRUE(clippings->IsPlaying());
    EXPECT_EQ(Starts("GrassCut"), 1);
    mower->CutGrass();
    EXPECT_EQ(Starts("GrassCut"), 1) << "already cutting: nothing starts twice";

    // Stopping has two parts: the sound ends now, while the clippings go on for
    // grassParticlesDuration.
    mower->StopCuttingGrass();
    runtime->Step();
    EXPECT_EQ(Count(Engine::RecordingAudioBackend::Kind::Stop, "GrassCut"), 1) << "the sound stops at once";
    EXPECT_TRUE(clippings->IsPlaying()) << "the clippings fly on";
    // Over uncut grass again before the clippings stopped: sound and buzz come straight back.
    mower->CutGrass();
    runtime->Step();
    EXPECT_EQ(Starts("GrassCut"), 2);
    // A stop still pending from before would switch the clippings off in the middle of the new
    // cut.
    EXPECT_FALSE(mower->IsStopPending());

    mower->StopCuttingGrass();
    // The cast drops part of a frame, and the two extra frames make up for it: 0.75 s gives 7 + 2
    // = 9 frames, or 0.9 s.
    runtime->RunFrames(static_cast<int>(mower->Settings()->grassParticlesDuration / 0.1f) + 2);
    EXPECT_FALSE(clippings->IsPlaying());
}

}  // namespace
