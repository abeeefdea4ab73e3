/*
 * Keeps two records of an element's placement in step: the anchored position held here and the
 * local x, y held in the Transform. Sync takes in moves made from outside, Write pushes the
 * computed position out, and the refresh methods run the two in that order while handing the
 * parent's rectangle down. RefreshChain covers the ancestors and this element, RefreshTree this
 * element and its descendants, and Change uses both around an edit. Rectangles are not cached but
 * worked out from the anchors, pivot and size delta up the parent chain.
 */
#include "Engine/UI/RectTransform.h"

#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {

RectTransform* RectTransform::Ensure(SceneObject* object) {
    if (RectTransform* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::GetParentRect() const {
    SceneObject* p = GetSceneObject() ? GetSceneObject()->GetParent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

std::optional<Rect> RectTransform::ParentRect() const {
    RectTransform* parent = GetParentRect();
    if (!parent) return std::nullopt;
    return parent->GetRect();
}

// For a parent spanning -100 to 100, anchors 0 to 1 and a pivot of 0.5 give -100 + 200 * 0.5 = 0,
// the parent's middle. Without a parent rectangle the reference is the origin.
glm::vec2 RectTransform::AnchorReference(const std::optional<Rect>& parent) const {
    if (!parent) return glm::vec2(0.0f);
    return glm::vec2(parent->x, parent->y) + parent->Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Rect RectTransform::RectIn(const std::optional<Rect>& parent) const {
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    // In a parent 200 wide, anchors 0 to 1 with a delta of -20 give a width of 180, starting at
    // -90 for a centred pivot.
    const glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Sync(const std::optional<Rect>& parentRect) {
    Transform* t = GetTransform();
    if (!t) return;
    const glm::vec2 local(t->GetLocalPosition());
    SceneObject* parentObject = GetSceneObject()->GetParent();
    // A local position that differs from the last written one means something else moved the
    // Transform. This is tested before the parent change: a reparenting that altered the local
    // position is read back, while one that left it alone keeps the anchored position and rewrites
    // the Transform.
    const bool moved = local != written_;
    const bool reparented = parent_.Get() != parentObject;
    if (!initialised_ && anchoredPending_) {
        Write(parentRect);  // set before the component was attached: the stored value wins
    } else if (!initialised_ || moved) {
        anchoredPosition_ = local - AnchorReference(parentRect);
        written_ = local;
    } else if (reparented) {
        Write(parentRect);
    }
    parent_ = parentObject;
    initialised_ = true;
}

void RectTransform::Write(const std::optional<Rect>& parentRect) {
    Transform* t = GetTransform();
    if (!t) return;
    const glm::vec2 local = AnchorReference(parentRect) + anchoredPosition_;
    const glm::vec3 old = t->GetLocalPosition();
    t->SetLocalPosition({local.x, local.y, old.z});
    // Without this record the next Sync would take our own write for an outside move.
    written_ = local;
}

void RectTransform::RefreshTree() { RefreshTree(ParentRect()); }

void RectTransform::RefreshTree(const std::optional<Rect>& parentRect) {
    // Sync must come first, or Write would overwrite an outside move before it was read.
    Sync(parentRect);
    Write(parentRect);
    SceneObject* o = GetSceneObject();
    if (!o) return;
    const std::optional<Rect> mine = RectIn(parentRect);
    for (std::size_t i = 0; i < o->GetChildCount(); ++i) {
        // A child without a RectTransform ends the walk, so elements below it are not refreshed
        // from here.
        if (auto* child = o->GetChild(i)->GetComponent<RectTransform>()) child->RefreshTree(mine);
    }
}

void RectTransform::RefreshChain() { RefreshFromRoot(); }

// Outermost first, down to this one; recursion instead of a list, as this runs every frame.
std::optional<Rect> RectTransform::RefreshFromRoot() {
    std::optional<Rect> parentRect;
    if (RectTransform* parent = GetParentRect()) parentRect = parent->RefreshFromRoot();
    Sync(parentRect);
    Write(parentRect);
    return RectIn(parentRect);
}

// Applies an edit in a fixed order. The chain is settled first, so that a pending outside move is
// read against the old anchors and pivot rather than the new ones.
template <class F>
void RectTransform::Change(F&& mutate) {
    RefreshChain();
    // Children read their anchored positions against the old rectangle before it changes.
    if (SceneObject* o = GetSceneObject()) {
        const std::optional<Rect> mine = GetRect();
        for (std::size_t i = 0; i < o->GetChildCount(); ++i) {
            if (auto* child = o->GetChild(i)->GetComponent<RectTransform>()) child->RefreshTree(mine);
        }
    }
    mutate();
    // The Transform still matches written_ here, so Sync leaves the edited values alone and Write
    // applies them.
    RefreshTree();
}

glm::vec2 RectTransform::GetAnchoredPosition() {
    RefreshChain();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    if (v != anchorMin_) Change([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (v != anchorMax_) Change([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    Change([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(glm::vec2 v) {
    if (v != pivot_) Change([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v != sizeDelta_) Change([&] { sizeDelta_ = v; });
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    // With no Transform yet the value is stored and flagged; otherwise the first Sync would
    // replace it with the Transform's own position.
    if (!GetTransform()) {
        anchoredPosition_ = v;
        anchoredPending_ = true;
        return;
    }
    Change([&] { anchoredPosition_ = v; });
}

void RectTransform::Stretch() {
    Change([&] {
        anchorMin_ = glm::vec2(0.0f);
        anchorMax_ = glm::vec2(1.0f);
        sizeDelta_ = glm::vec2(0.0f);
        anchoredPosition_ = glm::vec2(0.0f);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    RectTransform* parent = GetParentRect();
    const float parentSize = parent ? parent->GetRect().Size()[a] : 0.0f;
    glm::vec2 delta = sizeDelta_;
    // In a parent 200 wide with anchors 0 to 1, a size of 150 needs a delta of -50.
    delta[a] = size - parentSize * (anchorMax_[a] - anchorMin_[a]);
    SetSizeDelta(delta);
}

Rect RectTransform::GetRect() { return RectIn(ParentRect()); }

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    // The corners go through the Transform, so the ancestors' placements have to be written before
    // they are read.
    RefreshChain();
    const Rect r = GetRect();
    const Transform* t = GetTransform();
    const glm::vec2 mn(r.x, r.y), mx(r.x + r.width, r.y + r.height);
    return {t->TransformPoint({mn.x, mn.y, 0.0f}), t->TransformPoint({mn.x, mx.y, 0.0f}),
            t->TransformPoint({mx.x, mx.y, 0.0f}), t->TransformPoint({mx.x, mn.y, 0.0f})};
}

}  // namespace Engine
