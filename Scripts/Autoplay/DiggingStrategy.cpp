#include "Scripts/Autoplay/DiggingStrategy.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Corvel/Levels/ILevelController.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Render/Camera.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Autoplay/AutoplayContext.h"
#include "Scripts/Autoplay/AutoplayStrategies.h"
#include "Scripts/MeshMorphing/ShapeMorpher.h"
#include "Scripts/Pool/PoolController.h"

namespace {

[[maybe_unused]] const bool kDiggingStrategyRegistered =
    AutoplayStrategies::RegisterForPhase("DiggingPhase", [] { return std::make_unique<DiggingStrategy>(); });

constexpr int kDigRows = 4;
constexpr float kScrub = 40.0f;  // pixels back and forth across a row
// Scrubs along a row, whatever the pit's size on screen: a row takes as long on a portrait
// phone as on a landscape window.
constexpr int kScrubsPerRow = 56;

}  // namespace

bool DiggingStrategy::PitOnScreen(AutoplayContext& context, glm::vec2& lo, glm::vec2& hi) {
    Ombrix::Corvel::Levels::ILevelController* controller = context.Controller();
    const PoolController* pool = controller ? controller->GetLevelBlackboard().Get<PoolController>() : nullptr;
    const ShapeMorpher* morpher = pool ? pool->ShapeMorpher.Get() : nullptr;
    const Engine::MeshCollider* collider = morpher ? morpher->Collider() : nullptr;
    if (collider == nullptr) return false;
    const Engine::Bounds b = collider->GetWorldBounds();
    if (!AutoplayContext::ScreenBoxAt(b, b.GetMax().y, lo, hi)) return false;
    const glm::vec2 inset = (hi - lo) * 0.15f;
    lo += inset, hi -= inset;
    // Not while the camera still looks elsewhere (blending back from the map): a drag there digs nothing.
    const glm::vec2 screen(Engine::Camera::GetScreenSize());
    if (lo.x < 0.0f || lo.y < 0.0f || hi.x > screen.x || hi.y > screen.y) return false;
    return hi.x > lo.x && hi.y > lo.y;
}

void DiggingStrategy::Step(AutoplayContext& context) {
    AutoplayFinger& finger = context.Finger();
    if (!finger.IsIdle()) return;
    glm::vec2 lo, hi;
    if (!PitOnScreen(context, lo, hi)) return;
    Engine::Random& random = context.Random();
    // Rows from a random side, each scrubbed back and forth on its way across.
    const bool downwards = random.Range(0, 2) == 0;
    std::vector<glm::vec2> path;
    for (int r = 0; r < kDigRows; ++r) {
        const float t = (static_cast<float>(r) + random.Range(0.0f, 0.6f)) / static_cast<float>(kDigRows);
        const float y = downwards ? hi.y - (hi.y - lo.y) * t : lo.y + (hi.y - lo.y) * t;
        const bool rightwards = r % 2 == 0;
        for (int i = 0; i <= kScrubsPerRow; ++i) {
            const float x = (hi.x - lo.x) * static_cast<float>(i) / static_cast<float>(kScrubsPerRow);
            const float px = rightwards ? lo.x + x : hi.x - x;
            const float wobble = (i % 2 == 0 ? 1.0f : -1.0f) * kScrub * 0.5f;
            path.emplace_back(std::clamp(px + wobble, lo.x, hi.x), y);
        }
    }
    finger.Drag(path);
    finger.Wait(random.Range(0.15f, 0.5f));
}
