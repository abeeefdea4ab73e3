/*
 * Turns a child count and a group size into a grid of equal cells and puts each child in one.
 * Cells picks the columns and rows, and both GetPreferredSize and Arrange start from it, so the
 * measured size and the placed grid agree for the same count and size. With a flexible constraint
 * the split depends on the group's current size, so the preferred size changes with it.
 */
#include "Engine/UI/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "Engine/UI/RectTransform.h"

namespace Engine {

glm::ivec2 GridLayoutGroup::Cells(int count, glm::vec2 size) const {
    if (count == 0) return {0, 0};
    // n cells need n - 1 gaps, so one spacing is added to the inner length before dividing: 320
    // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from
    // being rounded down, and the floor of 1 keeps the divisions below valid in a group smaller
    // than one cell.
    auto fit = [&](int axis) {
        const float inner = axis == 0 ? size.x - paddingLeft - paddingRight : size.y - paddingTop - paddingBottom;
        return std::max(1, static_cast<int>(std::floor((inner + spacing[axis] + 0.001f) / (cellSize[axis] + spacing[axis]))));
    };
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    const int fixed = std::max(1, constraintCount);
    int cols, rows;
    if (constraint == Constraint::FixedColumnCount) {
        cols = fixed;
        rows = ceilDiv(count, cols);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        cols = ceilDiv(count, rows);
    } else if (startAxis == StartAxis::Horizontal) {
        cols = fit(0);
        rows = ceilDiv(count, cols);
    } else {
        rows = fit(1);
        cols = ceilDiv(count, rows);
    }
    // Unused columns or rows are dropped, so two children under three fixed columns form a block
    // two cells wide and are aligned as such.
    return {std::min(cols, count), std::min(rows, count)};
}

glm::vec2 GridLayoutGroup::GetPreferredSize() {
    RectTransform* self = RectTransform::Ensure(GetSceneObject());
    const glm::ivec2 cells = Cells(static_cast<int>(LayoutChildren().size()), self->GetSize());
    glm::vec2 s{paddingLeft + paddingRight, paddingTop + paddingBottom};
    for (int a = 0; a < 2; ++a) {
        if (cells[a] > 0) s[a] += cellSize[a] * float(cells[a]) + spacing[a] * float(cells[a] - 1);
    }
    return s;
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) {
    const int count = static_cast<int>(children.size());
    const glm::ivec2 cells = Cells(count, size);
    if (count == 0) return;
    const glm::vec2 block = cellSize * glm::vec2(cells) + spacing * glm::vec2(cells - 1);
    const glm::vec2 inner{size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom};
    const glm::vec2 origin{paddingLeft + (inner.x - block.x) * HorizontalFraction(childAlignment),
                           paddingTop + (inner.y - block.y) * VerticalFraction(childAlignment)};
    const bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // With 3 columns filled by rows, child 4 lands in x 1, y 1.
        int x = startAxis == StartAxis::Horizontal ? i % cells.x : i / cells.y;
        int y = startAxis == StartAxis::Horizontal ? i / cells.x : i % cells.y;
        // Mirroring runs over the whole grid, so a last row that is not full leaves its gap on the
        // side away from the start corner.
        if (right) x = cells.x - 1 - x;
        if (lower) y = cells.y - 1 - y;
        Place(children[static_cast<std::size_t>(i)], origin + glm::vec2(x, y) * (cellSize + spacing), cellSize);
    }
}

}  // namespace Engine
