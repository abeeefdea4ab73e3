/*
 * Drives an interaction tool with queued pointer events, one frame at a time, and compares the
 * events it raises with expected lists. The fixture builds a camera, a target and an inactive
 * tool, hooks named listeners to the tool's events and only then activates it; the tests press,
 * move and read back the shared log. Time is measured in frames of 0.1 s, so the frame counts in
 * the tests depend on the two delays set in the fixture. A last test checks quaternion damping
 * without any scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Corvel/InteractionTool/InteractionTool.h"
#include "Corvel/InteractionTool/InteractionToolController.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Camera.h"
#include "Kerno/QuaternionExtensions.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Ombrix::Corvel::InteractionTool::InteractionTool;
using Ombrix::Corvel::InteractionTool::InteractionToolBehaviourSettings;
using Ombrix::Corvel::InteractionTool::InteractionToolController;
using Ombrix::Corvel::InteractionTool::InteractionToolPositionSettings;

// A camera looking straight down on a 2 x 2 box at the origin; the tool's table is at 0.5.
class InteractionToolTest : public TestSupport::RuntimeFixture {
protected:
    InteractionToolTest() {
        auto* cam = Engine::SceneObject::Create("Main Camera");
        cam->SetTag(Engine::Camera::kMainCameraTag);
        cam->AddComponent<Engine::Camera>();
        cam->GetTransform()->SetPosition({0.0f, 10.0f, 0.0f});
        cam->GetTransform()->SetRotation(Engine::Rotation::Euler(90.0f, 0.0f, 0.0f));
        auto* box = Engine::SceneObject::Create("Target");
        box->AddComponent<Engine::BoxCollider>()->size = glm::vec3(2.0f, 0.2f, 2.0f);
        auto* object = Engine::SceneObject::Create("Tool");
        // Stays inactive until the settings and listeners below are in place, so whatever the tool
        // raises on activation already reaches the log.
        object->SetActive(false);
        tool = object->AddComponent<InteractionTool>();
        behaviour = std::make_shared<InteractionToolBehaviourSettings>();
        behaviour->movingPlaneTableHeight = 0.5f;
        behaviour->useSphereCast = false;
        behaviour->interactionStartDelay = 0.45f;
        behaviour->interactionStopDelay = 0.95f;
        tool->useCustomToolBehaviourSettings = true;
        tool->interactionToolSettings = behaviour;
        position = std::make_shared<InteractionToolPositionSettings>();
        position->idlePosition = {0.5f, 0.1f};
        position->scale = 1.0f;
        tool->OverrideGlobalSettings = true;
        tool->CustomSettings = position;
        const std::pair<const char*, Engine::Event<>*> events[] = {
            {"idle", &tool->OnIdlePositionChange}, {"start moving", &tool->OnStartMoving}, {"move", &tool->OnMove},
            {"stop moving", &tool->OnStopMoving},  {"enter", &tool->OnEnterTarget},         {"exit", &tool->OnExitTarget},
            {"start", &tool->OnStartInteraction},  {"interact", &tool->OnInteract},        {"stop", &tool->OnStopInteraction}};
        // The listener outlives this loop, so it takes its own copy of the name. It also keeps a
        // raw pointer to the fixture and must not run once the log is gone.
        for (auto [name, event] : events) event->AddListener([this, n = std::string(name)] { log.push_back(n); });
        object->SetActive(true);
    }
    // The tool closes its drag when the scene goes: while the event log still exists.
    ~InteractionToolTest() override { runtime.reset(); }
    Engine::Input& input() { return runtime->GetService<Engine::Input>(); }
    glm::vec2 Centre() const { return glm::vec2(Engine::Camera::GetScreenSize()) * 0.5f; }
    // Has to project outside the box, or the frames meant as losses would still count as hits.
    glm::vec2 OffTarget() const { return Centre() + glm::vec2(300.0f, 0.0f); }
    // The event is queued before the frame runs, so that same frame handles it. Neither helper
    // sends an Up event, so the pointer stays held.
    void Press(glm::vec2 at) { input().QueueEvent({Engine::PointerEventType::Down, 0, at}), Step(); }
    // Queues a new Move for each frame, which makes the frame count a duration: 5 frames are 0.5
    // s.
    void MoveTo(glm::vec2 at, int frames = 1) {
        for (int i = 0; i < frames; ++i) input().QueueEvent({Engine::PointerEventType::Move, 0, at}), Step();
    }
    // Compares whole names, so "stop moving" is not counted as "stop".
    int Count(const std::string& e) const { return static_cast<int>(std::count(log.begin(), log.end(), e)); }
    std::vector<std::string> Since(std::size_t from) const { return {log.begin() + static_cast<long>(from), log.end()}; }

    InteractionTool* tool = nullptr;
    std::shared_ptr<InteractionToolBehaviourSettings> behaviour;
    std::shared_ptr<InteractionToolPositionSettings> position;
    std::vector<std::string> log;
};

TEST_F(InteractionToolTest, InteractionWaitsItsStartDelayAndSurvivesAShortLoss) {
    Step();
    EXPECT_EQ(log.back(), "idle");
    log.clear();
    Press(Centre());
    // The press frame hits the target but adds nothing to the start delay: had it counted as 0.1
    // s, the four frames below would reach 0.5 s and start the interaction too early.
    EXPECT_EQ(log, (std::vector<std::string>{"start moving", "move", "enter"}));
    EXPECT_NEAR(tool->ToolTargetPosition().y, 0.5f, 1e-4f);
    MoveTo(Centre(), 4);  // 0.4 s of hits: not yet
    EXPECT_FALSE(tool->IsInteracting());
    MoveTo(Centre());  // 0.5 s > 0.45 s
    EXPECT_TRUE(tool->IsInteracting());
    EXPECT_EQ(Since(log.size() - 3), (std::vector<std::string>{"move", "start", "interact"}));

    // A loss shorter than the stop delay: no interact while it lasts, no stop.
    const std::size_t before = log.size();
    MoveTo(OffTarget(), 5);
    EXPECT_EQ(Count("stop"), 0);
    // Counts only from the marked position, because the log already holds the "interact" of the
    // frame that started it.
    EXPECT_EQ(std::count(log.begin() + static_cast<long>(before), log.end(), "interact"), 0);
    EXPECT_TRUE(tool->IsInteracting());
    MoveTo(Centre());
    EXPECT_EQ(log.back(), "interact");

    // A longer loss stops it; one hit frame restarts the start count.
    MoveTo(OffTarget(), 11);
    // Eleven misses last 1.1 s, or 1.0 s if the first one only starts the clock; both pass the
    // 0.95 s stop delay.
    EXPECT_FALSE(tool->IsInteracting());
    EXPECT_EQ(Count("stop"), 1);
    MoveTo(Centre(), 3);
    MoveTo(OffTarget());
    MoveTo(Centre(), 3);
    // Six hits added together would be 0.6 s and pass 0.45 s. The miss between them resets the
    // count, and three hits alone are too few.
    EXPECT_FALSE(tool->IsInteracting());
}

TEST_F(InteractionToolTest, DisablingDuringInteractionClosesInOrder) {
    Press(Centre());
    MoveTo(Centre(), 6);
    ASSERT_TRUE(tool->IsInteracting());
    const std::size_t before = log.size();
    tool->GetSceneObject()->SetActive(false);
    // No frame is stepped after SetActive, so the closing events are raised inside that call.
    // After a last move, the states end in the reverse of the order they began.
    EXPECT_EQ(Since(before), (std::vector<std::string>{"move", "stop", "exit", "stop moving"}));
    EXPECT_FALSE(tool->IsMoving() || tool->IsOnTarget() || tool->IsInteracting());
}

TEST_F(InteractionToolTest, AListenerCancellingTheStartKeepsTheToolIdle) {
    // Added after the fixture's own listener, and it cancels while the event is still being
    // raised. The rest of that frame must then raise neither "move" nor "enter".
    tool->OnStartMoving.AddListener([this] { tool->CancelMoving(); });
    log.clear();
    Press(Centre());
    EXPECT_FALSE(tool->IsMoving());
    EXPECT_EQ(log, (std::vector<std::string>{"start moving", "idle"}));
}

TEST(QuaternionSmoothDampTest, NoTimeReturnsTheCurrentRotationAndNoNaN) {
    const glm::quat current = Engine::Rotation::Euler(0, 30, 0), target = Engine::Rotation::Euler(0, 120, 0);
    for (float dt : {0.0f, -0.1f}) {
        glm::quat velocity(0.0f, 0.0f, 0.0f, 0.0f);
        const glm::quat r = Ombrix::Kerno::QuaternionExtensions::SmoothDamp(current, target, velocity, 0.2f, 1.0f, dt);
        EXPECT_EQ(r, current);
        EXPECT_FALSE(std::isnan(velocity.w) || std::isnan(velocity.x)) << dt;
    }
    // A normal step moves towards the target along the nearer form and stays unit length.
    glm::quat velocity(0.0f, 0.0f, 0.0f, 0.0f);
    // Negating a quaternion leaves its rotation unchanged, so -target checks that the sign is
    // dealt with before damping.
    const glm::quat r = Ombrix::Kerno::QuaternionExtensions::SmoothDamp(current, -target, velocity, 0.2f, 100.0f, 0.05f);
    EXPECT_NEAR(glm::length(r), 1.0f, 1e-5f);
    // The absolute dot product ignores the sign and grows as two rotations get closer. The start
    // is 90 degrees away, which gives about 0.707, so the result must exceed that.
    EXPECT_GT(std::abs(glm::dot(r, target)), std::abs(glm::dot(current, target)));
}

}  // namespace
