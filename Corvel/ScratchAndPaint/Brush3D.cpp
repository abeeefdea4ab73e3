/*
 * Places marker objects on a model and moves each one from an unpainted list to a painted list
 * when it is painted. SetupWith builds the markers and gives them one shared material, so a single
 * tween on that material pulses them together. Paint and PaintAll pick markers and hand them to
 * Show, which swaps in an opaque copy of the material, plays a pop and moves the marker's entries
 * across; ResetBrush moves them back. Objects, colliders and particles sit in parallel vectors, so
 * an index must mean the same marker in the three vectors of a group.
 */
#include "Corvel/ScratchAndPaint/Brush3D.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "Engine/Content/ObjectCloner.h"
#include "Engine/Content/Template.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"

// The strings are the names the two references are registered under for content, so renaming one
// must go along with the content that uses it.
ENGINE_CONTENT_TYPE(Ombrix::Corvel::ScratchAndPaint::Brush3D) {
    using B = Ombrix::Corvel::ScratchAndPaint::Brush3D;
    type.Base<Engine::Component>().Field("MeshTransform", &B::MeshTransform).Field("PropsTransform", &B::PropsTransform);
}

namespace Ombrix::Corvel::ScratchAndPaint {
namespace {

constexpr const char* kOpacity = "_Opacity";

// The marker's up axis turned onto the surface normal; no turn for a normal of no length.
glm::quat FromNormal(const glm::vec3& normal) {
    // glm::rotation needs unit vectors, hence the division by length. The test is written as
    // !(length > 1e-6f) so that a NaN length fails it too; an infinite one is caught by isfinite.
    // For example, (0, 0, 2) has length 2 and becomes (0, 0, 1), which turns the up axis 90
    // degrees about x.
    const float length = glm::length(normal);
    if (!(length > 1e-6f) || !std::isfinite(length)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), normal / length);
}

Engine::Renderer* RendererOf(Engine::SceneObject* marker) {
    return marker != nullptr ? marker->GetComponentInChildren<Engine::Renderer>(true) : nullptr;
}

}  // namespace

// A null result from GlobalInstance is acceptable here, because the other methods read the
// settings through Settings().
void Brush3D::OnCreate() {
    settings = ScratchAndPaintSettings::GlobalInstance();
    telegraphObjects.clear();
    telegraphColliders.clear();
    telegraphParticles.clear();
    paintedObjects.clear();
    paintedColliders.clear();
    paintedParticles.clear();
}

void Brush3D::OnDestroy() { StopPulse(); }

// Falls back to one default-constructed object kept for the life of the program, so callers can
// use the reference without a null check.
const ScratchAndPaintSettings& Brush3D::Settings() const {
    static const ScratchAndPaintSettings defaults;
    return settings != nullptr ? *settings : defaults;
}

Engine::Material* Brush3D::GetTelegraphMaterial() const { return telegraphMaterial.Get(); }

// Can be called with no pulse running. The handle is replaced by an empty one, so a second call
// finds nothing to kill.
void Brush3D::StopPulse() {
    if (telegraphTween.IsActive()) telegraphTween.Kill();
    telegraphTween = Engine::Tween();
}

// A template without a root counts as missing and is passed on as an empty function, which
// SetupWith reports. The lambda holds the raw pointer, but SetupWith uses it just during the call,
// so the template need not outlive Setup.
void Brush3D::Setup(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals, const Engine::Template* marker,
                    bool telegraph) {
    const bool empty = marker == nullptr || marker->GetRoot() == nullptr;
    SetupWith(positions, normals, empty ? MakeMarker() : MakeMarker([marker](Engine::SceneObject* parent) { return marker->Instantiate(parent); }),
              telegraph);
}

// Works like the template overload, but clones the given object instead. The prototype is read
// during the call and must stay alive until it returns.
void Brush3D::Setup(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals, const Engine::SceneObject* marker,
                    bool telegraph) {
    SetupWith(positions, normals,
              marker == nullptr ? MakeMarker()
                                : MakeMarker([marker](Engine::SceneObject* parent) { return Engine::ObjectCloner::Instantiate(*marker, parent, false); }),
              telegraph);
}

void Brush3D::SetupWith(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals, const MakeMarker& make,
                        bool telegraph) {
    // The old pulse is stopped before its material reference is dropped and before the old markers
    // go. This happens ahead of the checks below, so an empty list or a missing template still
    // leaves no unpainted markers and no pulse.
    StopPulse();
    telegraphMaterial = nullptr;
    Clean();
    if (positions.empty()) return;
    if (!make) {
        Engine::Log::Error("Brush3D on '" + GetSceneObject()->GetName() + "': no marker template; no markers made.", this);
        return;
    }
    // A count mismatch is reported but does not stop the setup. With 3 positions and 1 normal,
    // markers 1 and 2 use the default normal; surplus normals are ignored.
    if (normals.size() != positions.size()) {
        Engine::Log::Error("Brush3D on '" + GetSceneObject()->GetName() + "': " + std::to_string(positions.size()) + " positions but " +
                               std::to_string(normals.size()) + " normals; markers without a normal stand upright.",
                           this);
    }
    Engine::Transform* model = MeshTransform.Get();
    Engine::Transform* props = PropsTransform.Get();
    Engine::SceneObject* parent = props != nullptr ? props->GetSceneObject() : nullptr;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Positions take the model's full transform, while normals take just its rotation, as a
        // direction must not be moved. The default normal is rotated as well, so a marker without
        // a normal stands along the model's own y axis. Without a model, both are used as world
        // values.
        const glm::vec3 world = model != nullptr ? model->TransformPoint(positions[i]) : positions[i];
        const glm::vec3 normal = i < normals.size() ? normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec3 worldNormal = model != nullptr ? model->GetRotation() * normal : normal;
        Engine::SceneObject* created = make(parent);
        if (created == nullptr) continue;
        created->GetTransform()->SetPosition(world);
        created->GetTransform()->SetRotation(FromNormal(worldNormal));
        // A clone of an inactive prototype may arrive inactive, so it is switched on here.
        if (!created->IsActiveSelf()) created->SetActive(true);
        // The three lists grow together, even when the marker has no collider or particle system.
        // The null entry keeps the indices aligned.
        telegraphObjects.emplace_back(created);
        telegraphColliders.emplace_back(created->GetComponentInChildren<Engine::MeshCollider>(true));
        telegraphParticles.emplace_back(created->GetComponentInChildren<Engine::ParticleSystem>(true));
        Engine::Renderer* renderer = RendererOf(created);
        // The first marker's shared material becomes the pulsing one. The painted material is a
        // separate copy at full opacity, made here so that later opacity changes on the shared
        // material do not reach painted markers.
        if (i == 0) {
            telegraphMaterial = renderer != nullptr ? renderer->GetSharedMaterial() : nullptr;
            paintMaterial.reset();
            if (Engine::Material* m = telegraphMaterial.Get()) {
                paintMaterial = std::make_unique<Engine::Material>(*m);
                paintMaterial->SetFloat(kOpacity, 1.0f);
            }
        } else if (renderer != nullptr && telegraphMaterial.Get() != nullptr) {
            // Later markers give up their own material for the first one's, so that one opacity
            // value drives them together.
            renderer->SetSharedMaterial(telegraphMaterial.Get());
        }
    }
    Engine::Material* shared = telegraphMaterial.Get();
    if (shared == nullptr || telegraphObjects.empty()) return;
    const ScratchAndPaintSettings& s = Settings();
    // Without the telegraph, unpainted markers stay in place at zero opacity. They can still be
    // painted, because Paint tests colliders and not visibility.
    if (!telegraph) {
        shared->SetFloat(kOpacity, 0.0f);
        return;
    }
    // Starts at the minimum, so each round begins where the last one ended: wait, rise to the
    // maximum, fall back to the minimum. With a delay of 1 and a loop time of 0.5, one round takes
    // 1 + 0.5 + 0.5 = 2.
    shared->SetFloat(kOpacity, s.MinTelegraphOpacity());
    Engine::Sequence pulse = Engine::TweenManager::Get().CreateSequence();
    pulse.AppendInterval(s.TelegraphLoopDelay());
    pulse.Append(Engine::PropertyTweens::MaterialFloat(*shared, kOpacity, s.MaxTelegraphOpacity(), s.TelegraphLoopTime()));
    pulse.Append(Engine::PropertyTweens::MaterialFloat(*shared, kOpacity, s.MinTelegraphOpacity(), s.TelegraphLoopTime()));
    pulse.SetLoops(-1);
    // The handle is kept so that StopPulse can end the loop at the next setup or on destruction.
    telegraphTween = pulse;
}

// Measures from the point to the nearest point of each marker's collider, not to the marker's
// centre. The comparison is strict: with a radius of 0.1, a marker 0.08 away is shown and one
// exactly 0.1 away is not. Markers without a collider are skipped here, but PaintAll still reaches
// them.
void Brush3D::Paint(const glm::vec3& position) {
    const float radius = Settings().PaintErrorRadius();
    // Runs from the back because Show erases the entry at i. Going forward, the next marker would
    // slide into the freed index and be missed.
    for (int i = static_cast<int>(telegraphObjects.size()) - 1; i >= 0; --i) {
        const Engine::MeshCollider* collider = telegraphColliders[static_cast<std::size_t>(i)].Get();
        if (collider == nullptr) continue;
        if (glm::length(position - collider->ClosestPoint(position)) < radius) Show(i);
    }
}

void Brush3D::PaintAll() {
    for (int i = static_cast<int>(telegraphObjects.size()) - 1; i >= 0; --i) Show(i);
}

// An index outside the unpainted list is ignored. The index is valid for this call alone, since
// later entries move down by one afterwards.
void Brush3D::Show(int index) {
    if (index < 0 || index >= static_cast<int>(telegraphObjects.size())) return;
    const auto at = static_cast<std::size_t>(index);
    Engine::SceneObject* marker = telegraphObjects[at].Get();
    if (marker != nullptr) {
        if (Engine::Renderer* renderer = RendererOf(marker); renderer != nullptr && paintMaterial) renderer->SetSharedMaterial(paintMaterial.get());
        Engine::Transform& t = *marker->GetTransform();
        const float speed = Settings().SpawnSpeed();
        // The pop starts at half size, overshoots to 1.2, dips to 0.8 and settles at 1. SpawnSpeed
        // multiplies the durations, so a larger value gives a slower pop: 2 gives 0.4 + 0.2 +
        // 0.234 = 0.834 in total.
        t.SetLocalScale(glm::vec3(0.5f));
        Engine::Sequence pop = Engine::TweenManager::Get().CreateSequence();
        pop.SetTarget(Engine::Ref<Engine::Object>(marker));
        pop.Append(Engine::TransformTweens::Scale(t, 1.2f, speed * 0.2f));
        pop.Append(Engine::TransformTweens::Scale(t, 0.8f, speed * 0.1f));
        pop.Append(Engine::TransformTweens::Scale(t, 1.0f, speed * 0.117f));
        if (Engine::ParticleSystem* particles = telegraphParticles[at].Get()) particles->Play();
    }
    // The entries move even if the marker object is already gone, which keeps the lists aligned.
    // They are copied to the painted lists before being erased from the unpainted ones.
    paintedObjects.push_back(telegraphObjects[at]);
    paintedColliders.push_back(telegraphColliders[at]);
    paintedParticles.push_back(telegraphParticles[at]);
    telegraphObjects.erase(telegraphObjects.begin() + index);
    telegraphColliders.erase(telegraphColliders.begin() + index);
    telegraphParticles.erase(telegraphParticles.begin() + index);
}

// Gives painted markers the shared material back, so they follow the current pulse or hidden state
// again. Working from the back reverses the order: painted a, b, c are appended to the unpainted
// list as c, b, a, so indices from before painting no longer apply.
void Brush3D::ResetBrush() {
    for (int i = static_cast<int>(paintedObjects.size()) - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        if (Engine::SceneObject* marker = paintedObjects[at].Get()) {
            if (Engine::Renderer* renderer = RendererOf(marker); renderer != nullptr && telegraphMaterial.Get() != nullptr)
                renderer->SetSharedMaterial(telegraphMaterial.Get());
        }
        if (Engine::ParticleSystem* particles = paintedParticles[at].Get()) particles->Stop();
        telegraphObjects.push_back(paintedObjects[at]);
        telegraphColliders.push_back(paintedColliders[at]);
        telegraphParticles.push_back(paintedParticles[at]);
        paintedObjects.erase(paintedObjects.begin() + i);
        paintedColliders.erase(paintedColliders.begin() + i);
        paintedParticles.erase(paintedParticles.begin() + i);
    }
}

void Brush3D::Clean() {
    // Objects that are already gone give a null reference and are skipped; the three lists are
    // then emptied together.
    for (const auto& marker : telegraphObjects) {
        if (Engine::SceneObject* o = marker.Get()) Engine::Destroy(o);
    }
    telegraphObjects.clear();
    telegraphColliders.clear();
    telegraphParticles.clear();
}

}  // namespace Ombrix::Corvel::ScratchAndPaint
