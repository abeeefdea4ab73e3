#pragma once
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace Engine {

// A path of cubic bezier segments in its object's local space, queried in world space by
// distance along it. `controlPoints` runs anchor, out handle, in handle, anchor, ...: an open path
// of n anchors has 3(n-1)+1 points; a closed one has 3n and its last segment returns to the first
// anchor. Distances clamp to the ends of an open path and wrap round a closed one.
//
// Arc length comes from a table sampled `samplesPerSegment` times per segment, built on first use
// and again after SetControlPoints or when the object's transform moved.
class BezierPath : public Component {
public:
    std::vector<glm::vec3> controlPoints;
    bool isClosed = false;
    int samplesPerSegment = 24;

    void SetControlPoints(std::vector<glm::vec3> points, bool closed);
    int SegmentCount() const;

    float GetLength() const;
    // The distance along the path of the path's point nearest to `worldPoint`.
    float GetClosestDistanceAlongPath(const glm::vec3& worldPoint) const;
    glm::vec3 GetPointAtDistance(float distance) const;
    // Direction of travel at that distance (world space).
    glm::vec3 GetDirectionAtDistance(float distance) const;
    // Facing the direction of travel, up as close to the object's up as possible.
    glm::quat GetRotationAtDistance(float distance) const;

    // The point of one segment at t in 0..1, local space.
    glm::vec3 EvaluateLocal(int segment, float t) const;

private:
    void EnsureTable() const;
    // Folds a distance onto the path: wrapped when closed, clamped when open.
    float Fold(float distance) const;
    // The sample span holding a folded distance and the fraction within it.
    std::size_t Locate(float distance, float& fraction) const;

    // World-space samples and the cumulative length at each.
    mutable std::vector<glm::vec3> samples_;
    mutable std::vector<float> lengths_;
    mutable bool dirty_ = true;
    mutable glm::mat4 builtFor_{0.0f};
};

}  // namespace Engine
