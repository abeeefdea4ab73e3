#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/UI/TextAnchor.h"

namespace Engine {

class RectTransform;

// Places the active children of its object (those with a RectTransform) inside its rectangle,
// minus the padding.
// The UI system lays out every enabled group once per frame, parents before
// children; a disabled group leaves its children where they are.
class LayoutGroup : public Component {
public:
    float paddingLeft = 0.0f, paddingRight = 0.0f, paddingTop = 0.0f, paddingBottom = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Lays the children out now.
    void LayoutNow();
    // The size the group needs for its children at their current sizes, padding included.
    virtual glm::vec2 GetPreferredSize() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Fills `out` (cleared first) with what LayoutChildren returns.
    void CollectLayoutChildren(std::vector<RectTransform*>& out) const;
    virtual void Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) = 0;
    // Puts the child's rectangle at `offset` from the group's top-left corner (x right, y down)
    // with the given size; anchors move to the top-left corner.
    static void Place(RectTransform* child, glm::vec2 offset, glm::vec2 size);

    // Kept between layouts (groups lay out every frame); used by the outermost LayoutNow only.
    std::vector<RectTransform*> arranged_;
    std::vector<glm::vec2> sizes_;
    bool arranging_ = false;
};

}  // namespace Engine
