/*
 * Measures and arranges a row or a column with the same code: `main` is the vector index along the
 * line (0 for x, 1 for y) and `cross` is the other one. GetPreferredSize sums sizes along main and
 * takes the largest across it. Arrange first reads all sizes, since the free space must be known
 * before the first child is placed, then walks the line slot by slot.
 */
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "Engine/UI/RectTransform.h"

namespace Engine {

glm::vec2 HorizontalOrVerticalLayoutGroup::GetPreferredSize() {
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    glm::vec2 total{paddingLeft + paddingRight, paddingTop + paddingBottom};
    float along = 0.0f, across = 0.0f;
    const auto children = LayoutChildren();
    for (RectTransform* c : children) {
        const glm::vec2 s = c->GetSize();
        along += s[main];
        across = std::max(across, s[cross]);
    }
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    total[main] += along;
    total[cross] += across;
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) {
    if (children.empty()) return;
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    const glm::vec2 inner{size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom};
    const glm::vec2 start{paddingLeft, paddingTop};
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const float align[2] = {HorizontalFraction(childAlignment), VerticalFraction(childAlignment)};

    // The kept list when this is the outermost layout (children then is arranged_).
    std::vector<glm::vec2> own;
    // A layout nested inside this one passes a different vector and so gets its own sizes; sharing
    // sizes_ would overwrite the values the outer loop is still reading.
    std::vector<glm::vec2>& sizes = &children == &arranged_ ? sizes_ : own;
    sizes.clear();
    float used = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) {
        sizes.push_back(c->GetSize());
        used += sizes.back()[main];
    }
    // Held at 0 so that children too long for the group do not get a negative share. With 300
    // inside, children of 100 and 50 and spacing 10, used is 160, free is 140, and the slots
    // become 170 and 120.
    const float free = std::max(0.0f, inner[main] - used);
    const float share = expand[main] ? free / static_cast<float>(children.size()) : 0.0f;
    // Without expansion the whole row is placed by the alignment.
    float pos = start[main] + (expand[main] ? 0.0f : (inner[main] - used) * align[main]);
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 s = sizes[i];
        glm::vec2 offset;
        const float slot = s[main] + share;
        if (control[main]) s[main] = slot;
        // A controlled child fills its slot, which makes the alignment term 0; an uncontrolled one
        // is aligned within the slot.
        offset[main] = pos + (slot - s[main]) * align[main];
        if (control[cross] && expand[cross]) s[cross] = inner[cross];
        offset[cross] = start[cross] + (inner[cross] - s[cross]) * align[cross];
        Place(children[i], offset, s);
        pos += slot + spacing;
    }
}

}  // namespace Engine
