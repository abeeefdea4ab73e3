#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

// A polyline drawn as a camera-facing strip: points (world space, or the object's local space
// when useWorldSpace is off), width and colour interpolated from start to end.
class LineRenderer : public Renderer {
public:
    Kind GetKind() const override { return Kind::Line; }
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int GetPositionCount() const { return static_cast<int>(points_.size()); }
    // Growing keeps the existing points and adds zeros; shrinking drops the last ones.
    void SetPositionCount(int count);
    // Throws std::out_of_range for a bad index.
    glm::vec3 GetPosition(int index) const { return points_.at(static_cast<std::size_t>(index)); }
    void SetPosition(int index, const glm::vec3& p) { points_.at(static_cast<std::size_t>(index)) = p; }
    void SetPositions(std::vector<glm::vec3> points) { points_ = std::move(points); }
    const std::vector<glm::vec3>& GetPositions() const { return points_; }
    // The points in world space.
    std::vector<glm::vec3> GetWorldPositions() const;
    float GetWidthAt(float t) const { return startWidth + (endWidth - startWidth) * t; }

    Bounds GetWorldBounds() const override;

private:
    std::vector<glm::vec3> points_;
};

}  // namespace Engine
