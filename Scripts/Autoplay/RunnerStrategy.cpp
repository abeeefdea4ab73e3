/*
 * Steers the runner with one held finger. Each step reads the hazards and power-ups just ahead
 * from the level's objects, lets ChooseLane score the lanes, and turns the gap between the chosen
 * lane and the movement's present target into a sideways drag. Pressing, dragging and lifting fall
 * in separate steps, and no plan is kept between them: the next step starts from the live scene
 * and the finger's state.
 */
#include "Scripts/Autoplay/RunnerStrategy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Corvel/Levels/ILevelController.h"
#include "Corvel/Runner/ConstantForwardMovement.h"
#include "Corvel/Runner/Hazard.h"
#include "Corvel/Runner/InteractableObject.h"
#include "Corvel/Runner/InteractableObjectsController.h"
#include "Corvel/Runner/PowerUp.h"
#include "Corvel/Runner/RunnerController.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Autoplay/AutoplayContext.h"
#include "Scripts/Autoplay/AutoplayStrategies.h"

using namespace Ombrix::Corvel::Runner;

namespace {

[[maybe_unused]] const bool kRunnerStrategyRegistered =
    AutoplayStrategies::RegisterForPhase("PlayRunnerPhase", [] { return std::make_unique<RunnerStrategy>(); });

constexpr float kEdge = 0.12f;  // share of the screen width kept clear at either side

}  // namespace

float RunnerStrategy::ChooseLane(float pathWidth, float radius, float current, const std::vector<Ahead>& hazards,
                                 const std::vector<float>& wanted) {
    constexpr float kNear = 5.0f;      // track units: the runner is there within about half a second
    constexpr float kCrossing = 3.0f;  // too close to pass in front of on the way sideways
    float best = current;
    float bestCost = std::numeric_limits<float>::infinity();
    for (int i = 0; i < kLanes; ++i) {
        const float x = pathWidth * (static_cast<float>(i) / static_cast<float>(kLanes - 1) - 0.5f);
        float cost = std::fabs(x - current);
        for (const Ahead& h : hazards) {
            const float lo = h.minX - radius, hi = h.maxX + radius;
            if (x > lo && x < hi) cost += h.distance < kNear ? 1000.0f : 100.0f;
            // When the runner is already inside a close hazard's widened span, every lane gets
            // this penalty, so the covering costs and the distance decide the way out.
            if (h.distance < kCrossing && std::min(x, current) < hi && std::max(x, current) > lo) cost += 500.0f;
        }
        for (float w : wanted) {
            if (std::fabs(w - x) < radius) cost -= pathWidth;
        }
        if (cost < bestCost) bestCost = cost, best = x;
    }
    return best;
}

void RunnerStrategy::Step(AutoplayContext& context) {
    Ombrix::Corvel::Levels::ILevelController* controller = context.Controller();
    Ombrix::Kerno::BB::Blackboard* bb = controller ? &controller->GetLevelBlackboard() : nullptr;
    RunnerController* runner = bb ? bb->Get<RunnerController>() : nullptr;
    const InteractableObjectsController* objects = bb ? bb->Get<InteractableObjectsController>() : nullptr;
    ConstantForwardMovement* movement = runner ? runner->GetSceneObject()->GetComponent<ConstantForwardMovement>() : nullptr;
    // The speed is a divisor in the drag below, so zero must be turned away here.
    if (movement == nullptr || !movement->IsRunning() || !(movement->HorizontalMovementSpeed > 0.0f)) return;
    const glm::vec2 screen = context.Runtime().GetService<Engine::Input>().GetScreenSize();
    if (!(screen.x > 0.0f && screen.y > 0.0f)) return;

    AutoplayFinger& finger = context.Finger();
    if (!finger.IsDown()) {
        finger.PressAt({screen.x * context.Random().Range(0.45f, 0.55f), screen.y * 0.3f});
        return;
    }
    // What lies on the track just ahead of the runner, as sideways intervals and centres.
    const float z = runner->GetTransform()->GetPosition().z;
    std::vector<Ahead> hazards;
    std::vector<float> wanted;
    for (const auto& ref : objects ? objects->GetInteractableObjects() : std::vector<Engine::Ref<InteractableObject>>{}) {
        const InteractableObject* o = ref.Get();
        if (o == nullptr || o->HasHitPlayer()) continue;
        const Engine::SceneObject* object = o->GetSceneObject();
        const Engine::Collider* collider = object->GetComponent<Engine::Collider>();
        if (collider == nullptr || !collider->IsEnabled()) continue;
        const Engine::Bounds b = collider->GetWorldBounds();
        if (b.GetMax().z < z - movement->PlayerRadius || b.GetMin().z > z + kLookAhead) continue;
        // A hazard already alongside would give a negative distance; clamped to 0 it counts as
        // near.
        if (object->GetComponent<Hazard>() != nullptr) hazards.push_back({b.GetMin().x, b.GetMax().x, std::max(0.0f, b.GetMin().z - z)});
        else if (object->GetComponent<PowerUp>() != nullptr) wanted.push_back(b.center.x);
    }
    // The drag is measured from the target, not from where the runner is now, because the finger
    // moves the target. At speed 4 on a screen 1000 pixels wide, a lane 1 unit away takes 250
    // pixels.
    const float target = movement->GetTargetHorizontal();
    const float lane = ChooseLane(movement->PathWidth, movement->PlayerRadius + 0.1f, movement->GetCurrentHorizontal(), hazards, wanted);
    // The drag that moves the target there: the target moves by speed x the share of the screen.
    const float x = finger.Position().x + (lane - target) / movement->HorizontalMovementSpeed * screen.x;
    if (x < screen.x * kEdge || x > screen.x * (1.0f - kEdge)) {
        finger.Lift();
        return;
    }
    finger.MoveTo({x, finger.Position().y});
}
