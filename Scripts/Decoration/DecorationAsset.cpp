/*
 * Switches a decoration between its ghost and placed looks and keeps the world box that overlap
 * tests use. OnCreate gathers the ghost's renderers, SetPosition moves the root and rebuilds the
 * box from them, and Intersects and GetRadius read that box. SetPosition therefore has to come
 * after OnCreate, and a transform moved any other way leaves the box behind. GetLocalBounds needs
 * neither call, as it reads the meshes directly.
 */
#include "Scripts/Decoration/DecorationAsset.h"

#include <glm/geometric.hpp>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Tween/Easing.h"
#include "Engine/Tween/LoopType.h"
#include "Engine/Tween/TransformTweens.h"

ENGINE_CONTENT_TYPE(DecorationAsset) {
    type.Base<Engine::Component>()
        .Field("PlaceholderObject", &DecorationAsset::PlaceholderObject)
        .Field("PlacedObject", &DecorationAsset::PlacedObject)
        .Field("EraseMark", &DecorationAsset::EraseMark);
}

void DecorationAsset::OnCreate() {
    if (Engine::SceneObject* mark = EraseMark.Get()) {
        // Taken before any pulse has changed the scale; ShowEraseMark returns to this value each
        // time.
        startScale = mark->GetTransform()->GetLocalScale();
        mark->SetActive(false);
    }
    if (const Engine::SceneObject* ghost = PlaceholderObject.Get()) {
        for (Engine::MeshRenderer* r : ghost->GetComponentsInChildren<Engine::MeshRenderer>(true)) renderers.emplace_back(r);
    }
    if (renderers.empty()) Engine::Log::Error("DecorationAsset has no mesh renderer under PlaceholderObject; it has no box.", this);
}

void DecorationAsset::OnDestroy() {
    // The endless pulse would otherwise outlive the mark it scales.
    if (eraseMarkTween.IsActive()) eraseMarkTween.Kill();
}

void DecorationAsset::SetPosition(const DecorationPosition& position) {
    currentPosition = position;
    Engine::Transform* t = GetTransform();
    t->SetLocalPosition(position.Position);
    t->SetLocalRotation(position.Rotation);
    t->SetLocalScale(position.Scale);
    // The first live renderer replaces the box and the others widen it. Widening from the start
    // would keep the previous spot inside the box.
    bool first = true;
    for (const auto& ref : renderers) {
        const Engine::MeshRenderer* r = ref.Get();
        if (r == nullptr) continue;
        if (first) bounds = r->GetWorldBounds(), first = false;
        else bounds.Encapsulate(r->GetWorldBounds());
    }
    // With no renderer left the box is a point at the root, not the box of the last position.
    if (first) bounds = Engine::Bounds(t->GetPosition(), glm::vec3(0.0f));
    if (Engine::SceneObject* mark = EraseMark.Get()) {
        // Top centre of the box: with the centre at height 1 and a half-height of 0.5 the mark
        // sits at 1.5.
        mark->GetTransform()->SetPosition(bounds.center + glm::vec3(0.0f, bounds.extents.y, 0.0f));
    }
}

void DecorationAsset::SetPlaceholderStyle() {
    if (Engine::SceneObject* o = PlaceholderObject.Get()) o->SetActive(true);
    if (Engine::SceneObject* o = PlacedObject.Get()) o->SetActive(false);
}

void DecorationAsset::SetPlacedStyle() {
    if (Engine::SceneObject* o = PlaceholderObject.Get()) o->SetActive(false);
    if (Engine::SceneObject* o = PlacedObject.Get()) o->SetActive(true);
}

void DecorationAsset::ShowEraseMark(bool enabled) {
    Engine::SceneObject* mark = EraseMark.Get();
    if (mark == nullptr) return;
    mark->SetActive(enabled);
    // Stop the old pulse before resetting the scale, or it would go on writing to the mark; a
    // repeated call starts afresh from the normal size.
    if (eraseMarkTween.IsActive()) eraseMarkTween.Kill();
    mark->GetTransform()->SetLocalScale(startScale);
    if (!enabled) return;
    eraseMarkTween = Engine::TransformTweens::Scale(*mark->GetTransform(), startScale * 1.2f, 0.75f)
                         .SetEase(Engine::Ease::InOutSine)
                         .SetLoops(-1, Engine::LoopType::Yoyo);
}

bool DecorationAsset::Intersects(const Engine::Bounds& other) const {
    // Works on copies, so the stored box keeps its full size. With half-widths of 1 each shrinks
    // to 0.8: centres 1.7 apart along one axis pass as free, though the full boxes overlap there.
    Engine::Bounds a = bounds, b = other;
    a.extents *= kOverlapShrink;
    b.extents *= kOverlapShrink;
    return a.Intersects(b);
}

// Half the box's diagonal, the radius of a sphere about its centre that holds all of it: extents
// 1, 2, 2 give 3.
float DecorationAsset::GetRadius() const { return glm::length(bounds.extents); }

Engine::Bounds DecorationAsset::GetLocalBounds() const {
    Engine::Bounds out;
    const Engine::SceneObject* ghost = PlaceholderObject.Get();
    if (ghost == nullptr) return out;
    bool first = true;
    // Active within the ghost's own hierarchy: a template's dormant copy counts as active.
    const auto activeUnderGhost = [ghost](const Engine::SceneObject* o) {
        for (; o != nullptr && o != ghost; o = o->GetParent())
            if (!o->IsActiveSelf()) return false;
        // The walk ends at the ghost, so objects above it have no say; an object that is not below
        // the ghost ends at null and is refused.
        return o == ghost && ghost->IsActiveSelf();
    };
    for (const Engine::MeshFilter* f : ghost->GetComponentsInChildren<Engine::MeshFilter>(true)) {
        if (!activeUnderGhost(f->GetSceneObject())) continue;
        const Engine::Mesh* mesh = f->GetSharedMesh();
        if (mesh == nullptr) continue;
        const glm::vec3 s = f->GetTransform()->GetLocalScale();
        const Engine::Bounds mb = mesh->GetBounds();
        const Engine::Bounds scaled(mb.center * s, mb.GetSize() * s);
        if (first) out = scaled, first = false;
        else out.Encapsulate(scaled);
    }
    return out;
}
