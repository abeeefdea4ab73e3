#pragma once
#include <array>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Rect.h"

namespace Engine {

// The rectangle of a UI element, inside the rectangle of its parent's RectTransform (a parent
// without one counts as a zero-size rectangle at its origin).
//
// The element's size is parentSize * (anchorMax - anchorMin) + sizeDelta. Its pivot sits at the
// anchor reference point (the anchors' box, interpolated by the pivot) plus anchoredPosition.
// Placement is stored in the object's Transform: this component writes the Transform's local x
// and y and reads them back, so moving the Transform (a tween, a reparenting with the world
// placement kept) moves the anchored position too. Local z, rotation and scale stay the
// Transform's own. When a parent rectangle changes, children keep their anchored positions.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // The RectTransform on the object, added when missing.
    static RectTransform* Ensure(SceneObject* object);

    glm::vec2 GetAnchorMin() const { return anchorMin_; }
    glm::vec2 GetAnchorMax() const { return anchorMax_; }
    glm::vec2 GetPivot() const { return pivot_; }
    glm::vec2 GetSizeDelta() const { return sizeDelta_; }
    glm::vec2 GetAnchoredPosition();
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    // Anchors (0,0)-(1,1), zero size delta and anchored position: fills the parent.
    void Stretch();
    // Changes sizeDelta so the rectangle has `size` along the axis with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this element's local space (the pivot at the origin).
    Rect GetRect();
    glm::vec2 GetSize() { return GetRect().Size(); }
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<glm::vec3, 4> GetWorldCorners();

    // The parent's RectTransform, or null.
    RectTransform* GetParentRect() const;

    // The rectangle inside the given parent rectangle (none: no parent rectangle), for walks
    // over whole trees that carry the parent's rectangle down.
    Rect RectIn(const std::optional<Rect>& parentRect) const;

    // The stored anchored position, without bringing the placement up to date (for data).
    glm::vec2 GetStoredAnchoredPosition() const { return anchoredPosition_; }

    // Brings this element and everything under it in line with their parents' rectangles (the
    // UI system does this each frame; the getters above do it for their own chain).
    void RefreshTree();

private:
    // Reads the Transform back when something else moved it; rewrites it when the parent changed.
    void Sync(const std::optional<Rect>& parentRect);
    void Write(const std::optional<Rect>& parentRect);
    void RefreshTree(const std::optional<Rect>& parentRect);
    std::optional<Rect> ParentRect() const;
    glm::vec2 AnchorReference(const std::optional<Rect>& parentRect) const;
    template <class F>
    void Change(F&& mutate);
    void RefreshChain();
    std::optional<Rect> RefreshFromRoot();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 written_{0.0f};  // the local x, y this component last wrote
    Ref<SceneObject> parent_;
    bool initialised_ = false;
    bool anchoredPending_ = false;
};

}  // namespace Engine
