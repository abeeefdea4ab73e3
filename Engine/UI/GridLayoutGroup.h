#pragma once
#include "Engine/UI/LayoutGroup.h"

namespace Engine {

// Children in cells of `cellSize`, filled row by row (or column by column) from the start
// corner. The number of columns (rows) is what fits, or fixed by the constraint.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    glm::vec2 GetPreferredSize() override;

protected:
    void Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) override;

private:
    // Columns and rows for `count` children in a group of `size`.
    glm::ivec2 Cells(int count, glm::vec2 size) const;
};

}  // namespace Engine
