/*
 * Stores the points of a line and derives their world positions, from which the bounds are built.
 */
#include "Engine/Render/LineRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/Transform.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) throw std::out_of_range("position count must not be negative");
    points_.resize(static_cast<std::size_t>(count), glm::vec3(0.0f));
}

std::vector<glm::vec3> LineRenderer::GetWorldPositions() const {
    if (useWorldSpace) return points_;
    std::vector<glm::vec3> out;
    out.reserve(points_.size());
    for (const glm::vec3& p : points_) out.push_back(GetTransform()->TransformPoint(p));
    return out;
}

Bounds LineRenderer::GetWorldBounds() const {
    const auto world = GetWorldPositions();
    // Without points the bounds shrink to the object's position, and world[0] is not read.
    if (world.empty()) return Bounds(GetTransform()->GetPosition(), glm::vec3(0.0f));
    Bounds b(world[0], glm::vec3(0.0f));
    for (const glm::vec3& p : world) b.Encapsulate(p);
    // The wider end sets the padding, since widths interpolated between the ends do not exceed it.
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

}  // namespace Engine
