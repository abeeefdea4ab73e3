/*
 * Turns a drag into digging. Each update reads the press, moves the shovel, casts a ray down from
 * it and starts or stops its animation; the strokes come back through the shovel's OnHitGround
 * event and deform the shapes at the last ray hit. lastHit links the two halves: the update writes
 * it and the stroke reads it. SetMorphers has to supply the shapes first, because an empty list
 * keeps the shovel from animating. FinishAreaCoroutine works apart from the input and covers the
 * whole area with stamps.
 */
#include "Scripts/Digging/DiggingTool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Routines/Awaitables.h"
#include "Kerno/SafeArea/SafeAreaInput.h"
#include "Scripts/Digging/DiggingToolMovement.h"
#include "Scripts/Digging/Shovel.h"
#include "Scripts/MeshMorphing/ShapeMorpher.h"
#include "Scripts/SceneEffects/ParticleManager.h"

ENGINE_CONTENT_TYPE(DiggingTool) {
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<DiggingToolSettings>>().Field("Shovel", &DiggingTool::Shovel);
}

namespace {

void PlayDirt(const DiggingToolSettings& settings, const glm::vec3& at) {
    if (settings.DirtParticles() == nullptr) return;
    if (ParticleManager* particles = ParticleManager::Instance()) particles->Play(settings.DirtParticles(), at);
}

}  // namespace

void DiggingTool::OnCreate() {
    // The member Shovel hides the class of the same name in here, so the type has to be written
    // ::Shovel.
    if (::Shovel* shovel = Shovel.Get()) {
        shovel->OnHitGround.AddListener([this] { DigAtLastHitPoint(); }, this);
    } else {
        Engine::Log::Error("DiggingTool has no Shovel; it cannot dig.", this);
    }
    movement = GetComponent<DiggingToolMovement>();
    if (DiggingToolMovement* m = movement.Get()) {
        if (::Shovel* shovel = Shovel.Get()) m->SetToolHolder(shovel->GetTransform());
        if (const DiggingToolSettings* settings = Settings()) m->SetMovementLayerMask(settings->DiggingLayers());
    } else {
        Engine::Log::Error("DiggingTool has no DiggingToolMovement on its object; the shovel stays put.", this);
    }
}

// The listener holds a bare this, so it must be gone before the tool is.
void DiggingTool::OnDestroy() {
    if (::Shovel* shovel = Shovel.Get()) shovel->OnHitGround.RemoveListeners(this);
}

const DiggingToolSettings* DiggingTool::UsableSettings() {
    const DiggingToolSettings* settings = Settings();
    if (settings == nullptr) {
        Engine::Log::Error("DiggingTool has no DiggingToolSettings.", this);
        return nullptr;
    }
    // The negated comparison also turns away NaN, which fails every ordering test; isfinite then
    // stops infinity.
    if (!(settings->Radius() > 0.0f) || !std::isfinite(settings->Radius())) {
        Engine::Log::Error("DiggingToolSettings '" + settings->GetName() + "' radius: must be a positive number, is " +
                               std::to_string(settings->Radius()) + ".",
                           this);
        return nullptr;
    }
    return settings;
}

// Drops the drag and puts the shovel back, but keeps the shapes from SetMorphers.
void DiggingTool::Reset() {
    if (DiggingToolMovement* m = movement.Get()) m->Reset();
    inUse = false;
    isDigging = false;
}

void DiggingTool::SetMorphers(const std::vector<ShapeMorpher*>& shapes) {
    morphers.clear();
    for (ShapeMorpher* s : shapes) {
        if (s != nullptr) morphers.emplace_back(s);
    }
}

void DiggingTool::Skip() {
    for (const auto& m : morphers) {
        if (ShapeMorpher* morpher = m.Get()) morpher->Finish();
    }
}

void DiggingTool::OnUpdate() {
    HandleInput();
    if (!inUse) return;
    // Moves first, so that the ray below starts from this frame's shovel position. The animation
    // is then switched just on a change of overPit, not on each frame.
    if (DiggingToolMovement* m = movement.Get()) m->Move();
    const bool overPit = TryHittingMorph();
    if (overPit && !isDigging) HandleStartDigging();
    else if (!overPit && isDigging) HandleStopDigging();
}

void DiggingTool::HandleInput() {
    auto& input = Ombrix::Kerno::SafeArea::SafeAreaInput::Get();
    if (input.MouseDown(true)) inUse = true;
    // Handled after the press, so a press and release within one update leave the tool idle.
    // Digging has to stop here, since OnUpdate returns early once inUse is false.
    if (input.MouseUp(false)) {
        inUse = false;
        HandleStopDigging();
    }
}

bool DiggingTool::TryHittingMorph() {
    const ::Shovel* shovel = Shovel.Get();
    const DiggingToolSettings* settings = Settings();
    if (shovel == nullptr || settings == nullptr) return false;
    // Starts one unit up, because the shovel rides at the surface height and a ray from there
    // could begin on or under the ground.
    const glm::vec3 from = shovel->GetTransform()->GetPosition() + glm::vec3(0.0f, 1.0f, 0.0f);
    const bool hit = Engine::Runtime::Current().GetService<Engine::PhysicsWorld>().Raycast(
        Engine::Ray(from, glm::vec3(0.0f, -1.0f, 0.0f)), lastHit, 1000.0f, static_cast<std::uint32_t>(settings->DiggingLayers()));
    return hit && !morphers.empty();
}

void DiggingTool::HandleStartDigging() {
    isDigging = true;
    if (::Shovel* shovel = Shovel.Get()) shovel->Dig(1.0f);
}

void DiggingTool::HandleStopDigging() {
    isDigging = false;
    if (::Shovel* shovel = Shovel.Get()) shovel->Stop();
}

void DiggingTool::DigAtLastHitPoint() {
    const DiggingToolSettings* settings = UsableSettings();
    if (settings == nullptr) return;
    PlayDirt(*settings, lastHit.point);
    settings->DiggingSFX().Play();
    settings->DiggingHaptic().Play();
    // A listener may end digging (and clear the list) while this runs: walk a copy.
    const std::vector<Engine::Ref<ShapeMorpher>> shapes = morphers;
    for (const auto& m : shapes) {
        ShapeMorpher* morpher = m.Get();
        if (morpher == nullptr) continue;
        morpher->MorphAtPositionSqr(lastHit.point, settings->Radius(), settings->Strength());
        // Progress is a fraction: 0.9 becomes 90 and meets a percentage of 80. It is read before
        // OnDig, so listeners cannot change the value tested. OnDig fires once per live shape, not
        // once per stroke.
        const float progress = morpher->GetProgress();
        OnDig.Invoke();
        if (progress * 100.0f >= settings->AutoCompletePercentage()) OnComplete.Invoke();
    }
}

// Takes the list by value, since the coroutine needs its own copy across the waits. An empty list
// stands for the tool's current shapes.
Engine::Routine DiggingTool::FinishAreaCoroutine(std::vector<Engine::Ref<ShapeMorpher>> shapes) {
    const DiggingToolSettings* settings = UsableSettings();
    // Without a usable radius the grid below would never end: finish at once instead.
    if (settings == nullptr) {
        for (const auto& s : shapes.empty() ? morphers : shapes) {
            if (ShapeMorpher* morpher = s.Get()) morpher->Finish();
        }
        co_return;
    }
    settings->DiggingCompletionHaptic().Play();
    if (shapes.empty()) shapes = morphers;
    std::vector<glm::vec3> points;
    Engine::Bounds bounds;
    bool any = false;
    for (const auto& s : shapes) {
        const ShapeMorpher* morpher = s.Get();
        const Engine::MeshCollider* collider = morpher ? morpher->Collider() : nullptr;
        if (collider == nullptr) continue;
        const Engine::Bounds b = collider->GetWorldBounds();
        // The first box replaces the default one, which would otherwise be counted into the area.
        if (!any) bounds = b, any = true;
        bounds.Encapsulate(b.GetMin());
        bounds.Encapsulate(b.GetMax());
    }
    if (any) {
        const float r = settings->Radius();
        const glm::vec3 min = bounds.GetMin(), ext = bounds.extents, centre = bounds.center;
        // The limit lies one radius past the far edge so that the edge gets a stamp too: with a
        // half-width of 1 and a radius of 0.5, dx takes 0, 0.5, 1, 1.5 and 2.
        for (float dz = 0.0f; dz < 2.0f * ext.z + r; dz += r) {
            for (float dx = 0.0f; dx < 2.0f * ext.x + r; dx += r) points.emplace_back(min.x + dx, centre.y, min.z + dz);
        }
    }
    // Two seconds over 25 points gives 0.08 s each; the test for no points avoids a division by
    // zero.
    const float wait = points.empty() ? 0.0f : settings->AutoCompleteDuration() / static_cast<float>(points.size());
    auto& physics = Engine::Runtime::Current().GetService<Engine::PhysicsWorld>();
    for (const glm::vec3& point : points) {
        for (const auto& s : shapes) {
            // Looked up again at each point, because a shape can be destroyed during a wait.
            ShapeMorpher* morpher = s.Get();
            if (morpher == nullptr) continue;
            Engine::RaycastHit hit;
            // The ray just finds where to put the dirt; the stamp below is made whether or not it
            // hits.
            if (physics.Raycast(Engine::Ray(point, glm::vec3(0.0f, -1.0f, 0.0f)), hit, 10.0f,
                                static_cast<std::uint32_t>(settings->DiggingLayers()))) {
                PlayDirt(*settings, hit.point);
            }
            morpher->MorphAtPositionSqr(point, settings->Radius(), std::numeric_limits<float>::infinity());
        }
        co_await Engine::WaitForSeconds{wait};
    }
    settings->DiggingCompletionHaptic().Stop();
}
