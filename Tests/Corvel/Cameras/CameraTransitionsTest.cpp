/*
 * Runs camera blends, switches, zooms and flashes frame by frame and checks how long they take,
 * where the camera ends up and what state they leave behind. The fixture builds a main camera with
 * a blender and a separate runner object. Transition tests hand a routine to the runner, which
 * starts it in its next update and records start and finish, while the test steps frames and
 * compares the difference. Zoom tests also call the zoom manager directly and step past the zoom's
 * length. Frames last 0.05 s, which ties the step counts to the durations.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>

#include "Corvel/Cameras/CameraManager.h"
#include "Corvel/Cameras/ManagedCamera.h"
#include "Corvel/Transitions/CameraBlendTransition.h"
#include "Corvel/Transitions/CameraSwitchTransition.h"
#include "Corvel/Transitions/FlashEffectTransition.h"
#include "Corvel/Transitions/TransitionDriver.h"
#include "Corvel/UI/FlashEffect.h"
#include "Corvel/Transitions/ZoomableTransition.h"
#include "Corvel/Zoomable/ZoomableManager.h"
#include "Engine/Cameras/CameraBlender.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Render/Camera.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace Ombrix::Corvel;
using Ombrix::Kerno::ResourceableAssets::ResourceableAddressAsset;

// Starts one routine inside the next frame's updates, as a phase change would, and notes the
// frame and game time at which it started and finished.
class Runner : public Engine::Component {
public:
    // Empty until the routine has finished, which is what the stepping loops test.
    std::optional<double> finishedAt;
    std::optional<std::uint64_t> finishedFrame;
    double startedAt = 0.0;
    std::uint64_t startedFrame = 0;
    // Only queues the routine; nothing runs until the next update. The old finish marks are
    // cleared first, or a second run on the same runner would look finished before it began.
    void Run(Engine::Routine routine) {
        finishedAt.reset();
        finishedFrame.reset();
        pending_.emplace(std::move(routine));
    }

protected:
    void OnUpdate() override {
        if (!pending_) return;
        // The start is noted before StartRoutine, so a routine that finishes within this same
        // update measures as 0 frames.
        startedAt = Engine::Runtime::Current().GetTime().time;
        startedFrame = Engine::Time::FrameCount();
        // The slot is emptied before the start, so later updates do not start the routine again.
        Engine::Routine r = std::move(*pending_);
        pending_.reset();
        StartRoutine(Wrap(std::move(r)));
    }

private:
    std::optional<Engine::Routine> pending_;
    // Takes the routine by value, so the coroutine owns it until it ends. The marks are written
    // when the inner routine completes; if it never does, they stay empty.
    Engine::Routine Wrap(Engine::Routine routine) {
        co_await std::move(routine);
        finishedAt = Engine::Runtime::Current().GetTime().time;
        finishedFrame = Engine::Time::FrameCount();
    }
};

class CameraTransitionsTest : public TestSupport::RuntimeFixture {
protected:
    // The 0.5 s default blend is the time the camera switch test measures, and the field of view
    // of 55 is what the zoom test expects to get back.
    CameraTransitionsTest() : RuntimeFixture(0.05) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Main Camera");
        o->SetTag(Engine::Camera::kMainCameraTag);
        camera = o->AddComponent<Engine::Camera>();
        camera->fieldOfView = 55.0f;
        blender = o->AddComponent<Engine::CameraBlender>();
        blender->defaultBlend.time = 0.5f;
        runner = Engine::SceneObject::Create("Runner")->AddComponent<Runner>();
    }

    Engine::VirtualCamera* Virtual(const char* name, glm::vec3 position, int priority) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->GetTransform()->SetPosition(position);
        auto* v = o->AddComponent<Engine::VirtualCamera>();
        v->priority = priority;
        return v;
    }

    // All managed cameras share priority 10, so the tests tell them apart by which is enabled, not
    // by rank. The address is shared with the caller, which uses the same pointer to switch
    // cameras.
    Cameras::ManagedCamera* Managed(const char* name, glm::vec3 position, std::shared_ptr<ResourceableAddressAsset> address) {
        Engine::VirtualCamera* v = Virtual(name, position, 10);
        auto* m = v->GetSceneObject()->AddComponent<Cameras::ManagedCamera>();
        m->Address = std::move(address);
        return m;
    }

    // Steps until the runner's routine is done; the seconds it took from now.
    double RunToEnd(Engine::Routine routine) {
        runner->Run(std::move(routine));
        // The limit of 400 frames, 20 s of game time, makes a stuck routine fail the test instead
        // of hanging it.
        for (int i = 0; i < 400 && !runner->finishedAt; ++i) Step();
        EXPECT_TRUE(runner->finishedAt.has_value());
        // Time counts from the update that started the routine, not from this call. An unfinished
        // routine gives a negative result, which no expected duration matches.
        return runner->finishedAt.value_or(-1.0) - runner->startedAt;
    }
    // Frames from the routine's start to its end.
    std::uint64_t FramesToEnd(Engine::Routine routine) {
        RunToEnd(std::move(routine));
        return runner->finishedFrame.value_or(0) - runner->startedFrame;
    }

    // Reads the main camera itself, not a virtual camera, so it shows the result of blends and
    // zooms.
    glm::vec3 Position() const { return camera->GetTransform()->GetPosition(); }

    TestSupport::LogCapture log;
    // These components belong to their scene objects. A test that destroys one must not use its
    // pointer afterwards.
    Engine::Camera* camera = nullptr;
    Engine::CameraBlender* blender = nullptr;
    Runner* runner = nullptr;
};

Engine::CameraBlendDefinition Linear(float seconds) {
    Engine::CameraBlendDefinition d;
    d.style = Engine::CameraBlendDefinition::Style::Linear;
    d.time = seconds;
    return d;
}

// Street outranks both targets and Tally is inactive, so the transition must override priorities
// and activity for a while; the checks after it cover their return.
TEST_F(CameraTransitionsTest, TwoOneSecondBlendsTakeTwoSecondsAndPutEverythingBack) {
    Virtual("Street", {0, 0, 0}, 10);
    Engine::VirtualCamera* pool = Virtual("Pool", {10, 0, 0}, 5);
    Engine::VirtualCamera* tally = Virtual("Tally", {0, 10, 0}, 3);
    tally->GetSceneObject()->SetActive(false);
    Step();
    Transitions::CameraBlendTransition t;
    t.Blends.push_back({Engine::Ref<Engine::VirtualCamera>(pool), Linear(1.0f)});
    t.Blends.push_back({Engine::Ref<Engine::VirtualCamera>(tally), Linear(1.0f)});
    // The copy is taken before the run. Its 0.5 s differs from the blends' 1.0 s, so a blend time
    // left behind would show.
    const Engine::CameraBlendDefinition before = blender->defaultBlend;

    const double seconds = RunToEnd(t.GetTransitionRoutine());

    // Two waits of 0.05 s make about 2.1 s, and the tolerance leaves room for roughly one more
    // frame.
    EXPECT_NEAR(seconds, 2.0, 0.16);  // a frame's wait before each blend
    EXPECT_EQ(pool->priority, 5);
    EXPECT_EQ(tally->priority, 3);
    EXPECT_FALSE(tally->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(blender->updateMode, Engine::CameraBlender::UpdateMode::AfterUpdates);
    EXPECT_FLOAT_EQ(blender->defaultBlend.time, before.time);
    EXPECT_EQ(blender->defaultBlend.style, before.style);
}

TEST_F(CameraTransitionsTest, AnEmptyBlendListFinishesWithoutAFrame) {
    Transitions::CameraBlendTransition t;
    EXPECT_EQ(FramesToEnd(t.GetTransitionRoutine()), 0u);
}

TEST_F(CameraTransitionsTest, WithoutABlenderTheBlendIsAnErrorAndEndsAtOnce) {
    // The blender goes before the routine starts, so the routine meets a main camera without one.
    Engine::DestroyNow(blender);
    Transitions::CameraBlendTransition t;
    t.Blends.push_back({Engine::Ref<Engine::VirtualCamera>(Virtual("Pool", {1, 0, 0}, 1)), Linear(1.0f)});
    EXPECT_EQ(FramesToEnd(t.GetTransitionRoutine()), 0u);
    EXPECT_TRUE(log.Contains("The main camera needs a camera blender for camera blend transitions"));
}

TEST_F(CameraTransitionsTest, ATargetDestroyedMidBlendEndsTheStepAndRestoresOnlyTheBlender) {
    Virtual("Street", {0, 0, 0}, 10);
    Engine::VirtualCamera* pool = Virtual("Pool", {10, 0, 0}, 5);
    Step();
    Transitions::CameraBlendTransition t;
    t.Blends.push_back({Engine::Ref<Engine::VirtualCamera>(pool), Linear(1.0f)});
    runner->Run(t.GetTransitionRoutine());
    // Four frames are at most 0.2 s of a 1 s blend, so the target disappears while the blend is
    // still running.
    Step(4);
    Engine::DestroyNow(pool->GetSceneObject());
    // Up to 60 frames, or 3 s, are allowed, so this checks that the routine ends, not that it ends
    // at once. The destroyed camera is not read again.
    for (int i = 0; i < 60 && !runner->finishedAt; ++i) Step();
    EXPECT_TRUE(runner->finishedAt.has_value());
    EXPECT_EQ(blender->updateMode, Engine::CameraBlender::UpdateMode::AfterUpdates);
}

TEST_F(CameraTransitionsTest, RegistrySwitchesOneCameraOnAndTheSwitchWaitsForItsBlend) {
    auto streetAddress = std::make_shared<ResourceableAddressAsset>();
    auto poolAddress = std::make_shared<ResourceableAddressAsset>();
    Cameras::ManagedCamera* street = Managed("Street", {0, 0, 0}, streetAddress);
    Cameras::ManagedCamera* pool = Managed("Pool", {10, 0, 0}, poolAddress);
    // The manager is created after the cameras and checked without a step in between: creation
    // alone must register both and switch them off.
    auto* manager = Cameras::CameraManager::CreateIfDoesntExist(true);
    ASSERT_EQ(manager->allCameras.size(), 2u);
    EXPECT_FALSE(street->GetVirtualCamera()->IsEnabled());
    EXPECT_FALSE(pool->GetVirtualCamera()->IsEnabled());

    manager->TurnOnCamera(streetAddress.get());
    Step();
    EXPECT_TRUE(street->GetVirtualCamera()->IsEnabled());
    EXPECT_EQ(Position(), glm::vec3(0, 0, 0));

    // Only an address is set, so the blend time comes from the blender's default.
    Transitions::CameraSwitchTransition toPool;
    toPool.Camera.CameraAddress = poolAddress;
    EXPECT_NEAR(RunToEnd(toPool.GetTransitionRoutine()), 0.55, 0.06);  // a frame, then the 0.5 s blend
    EXPECT_TRUE(pool->GetVirtualCamera()->IsEnabled());
    EXPECT_FALSE(street->GetVirtualCamera()->IsEnabled());

    // Switching to the camera that is on starts no blend: one frame.
    EXPECT_EQ(FramesToEnd(toPool.GetTransitionRoutine()), 1u);

    // An address no camera has switches them all off.
    manager->TurnOnCamera(std::make_shared<ResourceableAddressAsset>().get());
    // No step comes before these checks, so the switching off must happen inside TurnOnCamera.
    EXPECT_FALSE(pool->GetVirtualCamera()->IsEnabled());
    EXPECT_FALSE(street->GetVirtualCamera()->IsEnabled());
}

TEST_F(CameraTransitionsTest, TwoCamerasWithOneAddressAreAnErrorAndBothSwitchOn) {
    auto address = std::make_shared<ResourceableAddressAsset>();
    Cameras::ManagedCamera* a = Managed("A", {0, 0, 0}, address);
    Cameras::ManagedCamera* b = Managed("B", {1, 0, 0}, address);
    auto* manager = Cameras::CameraManager::CreateIfDoesntExist(true);
    // The duplicate is reported when the manager is created, before any switch is asked for.
    EXPECT_TRUE(log.Contains("More than one managed camera uses the same address"));
    manager->TurnOnCamera(address.get());
    EXPECT_TRUE(a->GetVirtualCamera()->IsEnabled());
    EXPECT_TRUE(b->GetVirtualCamera()->IsEnabled());
}

TEST_F(CameraTransitionsTest, ZoomsMoveTheCameraAndInstantZoomReturnsExactlyToTheOriginalPose) {
    camera->GetTransform()->SetPosition({1, 2, 3});
    camera->GetTransform()->SetRotation(Engine::Rotation::Euler(30, 45, 0));
    // Created only after the camera has been posed, because the manager's original zoom data must
    // hold this pose for the return at the end.
    auto* zoom = Zoomable::ZoomableManager::CreateZoomableManagerIfDoesntExist();
    const Zoomable::ZoomData original = zoom->originalZoomData;

    // Field of view 0 keeps the camera's own.
    zoom->SetZoom(Zoomable::ZoomData({5, 5, 5}, {10, 0, 0}, 0.0f), 0.5f);
    // The blender is held while the zoom drives the camera, so the two do not both set its pose,
    // and must be released when the zoom ends.
    EXPECT_TRUE(blender->IsHeld());
    // 12 frames are 0.6 s, just past the 0.5 s zoom.
    Step(12);
    EXPECT_NEAR(glm::length(Position() - glm::vec3(5, 5, 5)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55.0f);
    EXPECT_FALSE(blender->IsHeld());

    // A new zoom kills the running one.
    zoom->SetZoom(Zoomable::ZoomData({9, 9, 9}, {0, 0, 0}, 30.0f), 2.0f);
    // Two frames are 0.1 s of a 2 s zoom, so the next call arrives while this one is running.
    Step(2);
    zoom->SetZoom(Zoomable::ZoomData({-9, 0, 0}, {0, 0, 0}, 70.0f), 0.2f);
    // Six frames are 0.3 s, enough for the 0.2 s zoom. Had the first zoom survived, it would still
    // be pulling towards (9, 9, 9) and a field of view of 30.
    Step(6);
    EXPECT_NEAR(glm::length(Position() - glm::vec3(-9, 0, 0)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);

    // Checked without a step, so the pose and the field of view, 70 until now, must be restored
    // within the call.
    zoom->InstantZoom();
    EXPECT_NEAR(glm::length(Position() - original.Position), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55.0f);
    const glm::quat expected = Engine::Rotation::Euler(30, 45, 0);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(camera->GetTransform()->GetRotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(CameraTransitionsTest, AZoomTransitionEndsAFrameLaterWhileTheCameraKeepsMoving) {
    Zoomable::ZoomableManager::CreateZoomableManagerIfDoesntExist();
    Transitions::ZoomableTransition t;
    t.HasCustomZoom = true;
    t.ZoomData = Zoomable::ZoomData({0, 0, 10}, {0, 0, 0}, 0.0f);
    t.Duration = 2.0f;
    // The routine's end says nothing about the zoom's: it finishes after one frame although the
    // duration is 2 s.
    EXPECT_EQ(FramesToEnd(t.GetTransitionRoutine()), 1u);
    EXPECT_LT(Position().z, 1.0f);
    // 45 frames are 2.25 s, enough for the zoom to arrive on its own after its routine has ended.
    Step(45);
    EXPECT_NEAR(Position().z, 10.0f, 1e-4f);
}

TEST_F(CameraTransitionsTest, AZoomBesideAFlashLetsThePhaseGoOnOnceTheFlashHasFadedIn) {
    Zoomable::ZoomableManager::CreateZoomableManagerIfDoesntExist();
    Ombrix::Corvel::UI::FlashEffect::CreateIfDoesntExist(true);
    Step();
    Transitions::TransitionDriver driver;
    auto zoom = std::make_unique<Transitions::ZoomableTransition>();
    zoom->HasCustomZoom = true;
    zoom->ZoomData = Zoomable::ZoomData({0, 0, 10}, {0, 0, 0}, 0.0f);
    zoom->Duration = 2.0f;
    // The driver takes ownership of the transitions and stays in scope until its routine has
    // finished.
    driver.Transitions.push_back(std::move(zoom));
    driver.Transitions.push_back(std::make_unique<Transitions::FlashEffectTransition>());

    const double seconds = RunToEnd(driver.ExecuteTransition());
    // The tolerance accepts 0.1 to 0.3 s in whole frames, so waiting for the 2 s zoom would fail.
    EXPECT_NEAR(seconds, 0.2, 0.11);  // the default flash fades in over 0.2 s
    EXPECT_LT(Position().z, 5.0f);     // the camera is still on its way
    // 50 frames are 2.5 s, which covers the rest of the zoom.
    Step(50);
    EXPECT_NEAR(Position().z, 10.0f, 1e-4f);
}

}  // namespace
