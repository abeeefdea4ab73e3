#include "Scripts/Autoplay/ConcreteStrategy.h"

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "Corvel/Levels/ILevelController.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Autoplay/AutoplayContext.h"
#include "Scripts/Autoplay/AutoplayStrategies.h"
#include "Scripts/Concrete/ConcreteController.h"
#include "Scripts/Concrete/ConcreteTool.h"
#include "Scripts/Pool/PoolController.h"

namespace {

[[maybe_unused]] const bool kConcreteStrategyRegistered =
    AutoplayStrategies::RegisterForPhase("ConcretePhase", [] { return std::make_unique<ConcreteStrategy>(); });

constexpr int kPourRows = 7;
// Points along a row, whatever the floor's size on screen: the bucket then crosses the floor in
// the same time on a portrait phone as on a landscape window.
constexpr int kPointsPerRow = 40;

// The screen box over the floor at the height the tool moves at (it pours straight down),
// shrunk to where the rounded outline surely is.
bool FloorOnScreen(AutoplayContext& context, glm::vec2& lo, glm::vec2& hi) {
    Ombrix::Corvel::Levels::ILevelController* controller = context.Controller();
    const Ombrix::Kerno::BB::Blackboard* bb = controller ? &controller->GetLevelBlackboard() : nullptr;
    const PoolController* pool = bb ? bb->Get<PoolController>() : nullptr;
    const ConcreteTool* tool = bb ? bb->Get<ConcreteTool>() : nullptr;
    const ConcreteController* concrete = pool ? pool->ConcreteController.Get() : nullptr;
    const Engine::Renderer* floor = concrete ? concrete->PoolBottomRenderer.Get() : nullptr;
    const Engine::MeshCollider* collider = floor ? floor->GetComponent<Engine::MeshCollider>() : nullptr;
    const auto* interaction = tool ? tool->InteractionTool.Get() : nullptr;
    if (collider == nullptr || interaction == nullptr) return false;
    const float height = interaction->InteractionToolSettings()->MovingPlaneTableHeight();
    if (!AutoplayContext::ScreenBoxAt(collider->GetWorldBounds(), height, lo, hi)) return false;
    const glm::vec2 inset = (hi - lo) * 0.08f;
    lo += inset, hi -= inset;
    return hi.x > lo.x && hi.y > lo.y;
}

}  // namespace

void ConcreteStrategy::Step(AutoplayContext& context) {
    AutoplayFinger& finger = context.Finger();
    if (!finger.IsIdle()) return;
    glm::vec2 lo, hi;
    if (!FloorOnScreen(context, lo, hi)) return;
    Engine::Random& random = context.Random();
    std::vector<glm::vec2> path;
    const float jitter = random.Range(0.0f, 0.5f);
    for (int r = 0; r < kPourRows; ++r) {
        // From the far side (top of the screen) towards the camera: the rim hides the floor's
        // near strip, so the visible floor is covered first, as a player would.
        const float y = hi.y - (hi.y - lo.y) * (static_cast<float>(r) + jitter) / static_cast<float>(kPourRows);
        const bool rightwards = r % 2 == 0;
        for (int i = 0; i <= kPointsPerRow; ++i) {
            const float x = (hi.x - lo.x) * static_cast<float>(i) / static_cast<float>(kPointsPerRow);
            path.emplace_back(rightwards ? lo.x + x : hi.x - x, y);
        }
    }
    finger.Drag(path);
    finger.Wait(random.Range(0.1f, 0.3f));
}
