/*
 * Runs one layout pass: gathers the children that take part, hands them to the subclass's Arrange
 * with the group's size, and offers Place to write the results. The outermost pass reuses member
 * lists, with arranging_ marking them as busy.
 */
#include "Engine/UI/LayoutGroup.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    CollectLayoutChildren(out);
    return out;
}

void LayoutGroup::CollectLayoutChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    const SceneObject* o = GetSceneObject();
    for (std::size_t i = 0; i < o->GetChildCount(); ++i) {
        SceneObject* child = o->GetChild(i);
        // Inactive children take up no slot or spacing.
        if (!child->IsActiveInHierarchy()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    }
}

void LayoutGroup::LayoutNow() {
    RectTransform* self = RectTransform::Ensure(GetSceneObject());
    if (arranging_) {
        // Laid out again from inside its own layout: lists of its own.
        Arrange(LayoutChildren(), self->GetSize());
        return;
    }
    arranging_ = true;
    CollectLayoutChildren(arranged_);
    Arrange(arranged_, self->GetSize());
    arranging_ = false;
}

void LayoutGroup::Place(RectTransform* child, glm::vec2 offset, glm::vec2 size) {
    const glm::vec2 pivot = child->GetPivot();
    // With both anchors on one point the parent's size drops out, so the size delta is the child's
    // full size.
    child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child->SetSizeDelta(size);
    // The offset counts down while anchored positions count up, hence the minus. Offset (10, 20),
    // size 100 x 50 and a centred pivot give (60, -45).
    child->SetAnchoredPosition({offset.x + size.x * pivot.x, -(offset.y + size.y * (1.0f - pivot.y))});
}

}  // namespace Engine
