#pragma once
#include "Engine/UI/LayoutGroup.h"

namespace Engine {

// Children in a row (horizontal) or a column (vertical, top down), `spacing` apart. With
// childControl the group sets the children's sizes: along the row, force-expand shares the
// free space out; across it, force-expand fills the inner height (width). Without childControl
// children keep their sizes, and force-expand along the row spreads them over equal slots.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

    glm::vec2 GetPreferredSize() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) override;

private:
    bool vertical_;
};

}  // namespace Engine
