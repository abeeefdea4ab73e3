#pragma once
#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputSource.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Render/Camera.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Digging/DiggingPhase.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/MeshMorphing/ShapeMorpher.h"
#include "Scripts/Pool/PoolController.h"

namespace ScriptsTests {

// A player's finger for the digging phase, from what the scene shows: while digging is the
// current phase it presses over the pool (its box projected through the camera) and sweeps it in
// rows, lifting and pressing again now and then; otherwise it stays up.
class DiggingFinger : public Engine::InputSource {
public:
    explicit DiggingFinger(Engine::Input& input, float pixelsPerFrame = 40.0f) : input_(input), speed_(pixelsPerFrame) {
        input_.AddSource(this);
    }
    ~DiggingFinger() override { input_.RemoveSource(this); }

    void Pump(Engine::Input& input) override {
        glm::vec2 lo, hi;
        if (!PoolOnScreen(lo, hi)) {
            if (down_) input.QueueEvent({Engine::PointerEventType::Up, 0, at_}), down_ = false;
            return;
        }
        if (!down_) {
            // Start at a corner of the pool, a little inside.
            row_ = 0, dir_ = 1.0f, frames_ = 0;
            at_ = {lo.x, Row(lo, hi)};
            input.QueueEvent({Engine::PointerEventType::Down, 0, at_});
            down_ = true;
            return;
        }
        if (++frames_ % 120 == 0) {
            input.QueueEvent({Engine::PointerEventType::Up, 0, at_});
            down_ = false;
            return;
        }
        at_.x += dir_ * speed_;
        if (at_.x > hi.x || at_.x < lo.x) {
            at_.x = std::clamp(at_.x, lo.x, hi.x);
            dir_ = -dir_;
            ++row_;
        }
        at_.y = Row(lo, hi);
        input.QueueEvent({Engine::PointerEventType::Move, 0, at_});
    }

    // The screen box of the pit when digging is the current phase.
    static bool PoolOnScreen(glm::vec2& lo, glm::vec2& hi) {
        LidoroLevelController* controller = LidoroLevelController::Instance();
        if (controller == nullptr || dynamic_cast<DiggingPhase*>(controller->GetCurrentPhase()) == nullptr) return false;
        const PoolController* pool = controller->GetLevelBlackboard().Get<PoolController>();
        const ShapeMorpher* morpher = pool ? pool->ShapeMorpher.Get() : nullptr;
        const Engine::Camera* camera = Engine::Camera::GetMain();
        if (morpher == nullptr || morpher->Collider() == nullptr || camera == nullptr) return false;
        const Engine::Bounds b = morpher->Collider()->GetWorldBounds();
        lo = glm::vec2(1e9f), hi = glm::vec2(-1e9f);
        for (float x : {b.GetMin().x, b.GetMax().x}) {
            for (float z : {b.GetMin().z, b.GetMax().z}) {
                const glm::vec3 s = camera->WorldToScreenPoint({x, 0.0f, z});
                lo = glm::min(lo, glm::vec2(s)), hi = glm::max(hi, glm::vec2(s));
            }
        }
        // Inside the box's corners, where the pool's rounded outline is.
        const glm::vec2 inset = (hi - lo) * 0.15f;
        lo += inset, hi -= inset;
        return true;
    }

private:
    float Row(const glm::vec2& lo, const glm::vec2& hi) const {
        const int rows = 5;
        const int r = row_ % (2 * rows - 2);
        const int k = r < rows ? r : 2 * rows - 2 - r;
        return lo.y + (hi.y - lo.y) * static_cast<float>(k) / static_cast<float>(rows - 1);
    }

    Engine::Input& input_;
    float speed_;
    bool down_ = false;
    glm::vec2 at_{0.0f};
    int row_ = 0, frames_ = 0;
    float dir_ = 1.0f;
};

}  // namespace ScriptsTests
