#include "Scripts/Autoplay/GrassStrategy.h"

#include <memory>
#include <vector>

#include "Corvel/Levels/ILevelController.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/GrassRenderer.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Autoplay/AutoplayContext.h"
#include "Scripts/Autoplay/AutoplayStrategies.h"
#include "Scripts/GrassCutting/Grass.h"

namespace {

[[maybe_unused]] const bool kGrassStrategyRegistered =
    AutoplayStrategies::RegisterForPhase("GrassCuttingPhase", [] { return std::make_unique<GrassStrategy>(); });

// One row per cell row of the shipped grid, so a sweep or two passes the threshold; each point
// of a drag is a move of its own (a tenth of a second or more), so rows take few points.
constexpr int kMowRows = 10;
constexpr float kStep = 90.0f;  // pixels between the points of a row

}  // namespace

bool GrassStrategy::LawnOnScreen(AutoplayContext& context, glm::vec2& lo, glm::vec2& hi) {
    Ombrix::Corvel::Levels::ILevelController* controller = context.Controller();
    const Grass* grass = controller ? controller->GetLevelBlackboard().Get<Grass>() : nullptr;
    const Engine::GrassRenderer* renderer = grass ? grass->Renderer.Get() : nullptr;
    const Engine::Camera* camera = Engine::Camera::GetMain();
    if (renderer == nullptr || camera == nullptr || !renderer->GetSceneObject()->IsActiveInHierarchy()) return false;
    const Engine::Bounds b = renderer->GetWorldBounds();
    if (!AutoplayContext::ScreenBoxAt(b, b.GetMin().y, lo, hi)) return false;
    // Shrunk within the lawn's own edges, then kept on the screen and off the bands where the
    // phase's HUD sits. On a narrow (portrait) screen the lawn runs past the sides: the sweep
    // then goes to the screen's very edge, as a player's finger would, or the outer strips
    // stay long and the lawn never reaches its threshold.
    const glm::vec2 inset = (hi - lo) * 0.06f;
    lo += inset, hi -= inset;
    const glm::vec2 screen(static_cast<float>(camera->GetPixelRect().width), static_cast<float>(camera->GetPixelRect().height));
    lo = glm::max(lo, screen * glm::vec2(0.01f, 0.12f));
    hi = glm::min(hi, screen * glm::vec2(0.99f, 0.80f));
    return hi.x > lo.x && hi.y > lo.y;
}

void GrassStrategy::Step(AutoplayContext& context) {
    AutoplayFinger& finger = context.Finger();
    if (!finger.IsIdle()) return;
    glm::vec2 lo, hi;
    if (!LawnOnScreen(context, lo, hi)) return;
    Engine::Random& random = context.Random();
    const bool downwards = random.Range(0, 2) == 0;
    std::vector<glm::vec2> path;
    for (int r = 0; r < kMowRows; ++r) {
        const float t = (static_cast<float>(r) + random.Range(0.35f, 0.65f)) / static_cast<float>(kMowRows);
        const float y = downwards ? hi.y - (hi.y - lo.y) * t : lo.y + (hi.y - lo.y) * t;
        const bool rightwards = r % 2 == 0;
        for (float x = 0.0f; x <= hi.x - lo.x; x += kStep) path.emplace_back(rightwards ? lo.x + x : hi.x - x, y);
    }
    finger.Drag(path);
    finger.Wait(random.Range(0.1f, 0.3f));
}
