/*
 * Turns a chain of cubic Bezier segments into a table of world-space samples with running lengths,
 * and answers distance queries from that table. Each query first calls EnsureTable, which rebuilds
 * only after new points or a changed transform, so even const calls may rewrite the cache.
 * Distances are folded into the path's range, located in a span and interpolated along its
 * straight chord.
 */
#include "Engine/Paths/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"

ENGINE_CONTENT_TYPE(Engine::BezierPath) {
    using T = Engine::BezierPath;
    type.Base<Engine::Component>()
        .Field("ControlPoints", &T::controlPoints)
        .Field("IsClosed", &T::isClosed)
        .Field("SamplesPerSegment", &T::samplesPerSegment);
}

namespace Engine {

void BezierPath::SetControlPoints(std::vector<glm::vec3> points, bool closed) {
    controlPoints = std::move(points);
    isClosed = closed;
    // EnsureTable compares only the transform, so changed points must be announced through this
    // flag.
    dirty_ = true;
}

// Neighbouring segments share an end point, so each costs three points: an open path of 7 has two,
// as has a closed path of 6. Leftover points are ignored.
int BezierPath::SegmentCount() const {
    const int n = static_cast<int>(controlPoints.size());
    if (isClosed) return n >= 3 ? n / 3 : 0;
    return n >= 4 ? (n - 1) / 3 : 0;
}

glm::vec3 BezierPath::EvaluateLocal(int segment, float t) const {
    const std::size_t n = controlPoints.size();
    const std::size_t i = static_cast<std::size_t>(segment) * 3;
    // The wrap lets the last segment of a closed path end on point 0.
    const glm::vec3& p0 = controlPoints[i % n];
    const glm::vec3& p1 = controlPoints[(i + 1) % n];
    const glm::vec3& p2 = controlPoints[(i + 2) % n];
    const glm::vec3& p3 = controlPoints[(i + 3) % n];
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

void BezierPath::EnsureTable() const {
    const glm::mat4 m = GetTransform()->GetLocalToWorldMatrix();
    if (!dirty_ && m == builtFor_) return;
    builtFor_ = m;
    dirty_ = false;
    samples_.clear();
    lengths_.clear();
    const int segments = SegmentCount();
    // Too few points for a segment leave one sample at the first point, or an empty table without
    // points.
    if (segments == 0) {
        if (!controlPoints.empty()) {
            samples_.push_back(glm::vec3(m * glm::vec4(controlPoints.front(), 1.0f)));
            lengths_.push_back(0.0f);
        }
        return;
    }
    const int per = std::max(1, samplesPerSegment);
    samples_.reserve(static_cast<std::size_t>(segments * per + 1));
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < per; ++k) {
            samples_.push_back(glm::vec3(m * glm::vec4(EvaluateLocal(s, static_cast<float>(k) / per), 1.0f)));
        }
    }
    // Each segment omits its end because the next one starts there; only the last end is added.
    // Two segments at 10 samples give 21 entries.
    samples_.push_back(glm::vec3(m * glm::vec4(EvaluateLocal(segments - 1, 1.0f), 1.0f)));
    lengths_.resize(samples_.size());
    lengths_[0] = 0.0f;
    // Lengths are summed along chords in world space, so the object's scale counts.
    for (std::size_t i = 1; i < samples_.size(); ++i) lengths_[i] = lengths_[i - 1] + glm::length(samples_[i] - samples_[i - 1]);
}

float BezierPath::GetLength() const {
    EnsureTable();
    return lengths_.empty() ? 0.0f : lengths_.back();
}

// On a closed path of length 10, -3 becomes 7 and 23 becomes 3; an open path clamps to its ends.
// Non-finite input or a path without length gives 0.
float BezierPath::Fold(float distance) const {
    const float length = GetLength();
    if (!(length > 0.0f) || !std::isfinite(distance)) return 0.0f;
    if (isClosed) {
        float d = std::fmod(distance, length);
        return d < 0.0f ? d + length : d;
    }
    return std::clamp(distance, 0.0f, length);
}

// With lengths 0, 2, 5, distance 3 gives span 1 and fraction 1/3. The full length 5 falls past the
// last span, so it is moved back to span 1 with fraction 1. Callers must have built the table.
std::size_t BezierPath::Locate(float distance, float& fraction) const {
    // The span [i, i+1] with lengths_[i] <= distance < lengths_[i+1].
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    std::size_t i = it == lengths_.begin() ? 0 : static_cast<std::size_t>(it - lengths_.begin()) - 1;
    if (i + 1 >= lengths_.size()) i = lengths_.size() >= 2 ? lengths_.size() - 2 : 0;
    const float span = lengths_.size() >= 2 ? lengths_[i + 1] - lengths_[i] : 0.0f;
    fraction = span > 0.0f ? std::clamp((distance - lengths_[i]) / span, 0.0f, 1.0f) : 0.0f;
    return i;
}

glm::vec3 BezierPath::GetPointAtDistance(float distance) const {
    EnsureTable();
    if (samples_.empty()) return GetTransform()->GetPosition();
    if (samples_.size() == 1) return samples_[0];
    float f = 0.0f;
    const std::size_t i = Locate(Fold(distance), f);
    return samples_[i] + (samples_[i + 1] - samples_[i]) * f;
}

// The direction is constant within a span and changes at the samples, so more samples give
// smoother turns.
glm::vec3 BezierPath::GetDirectionAtDistance(float distance) const {
    EnsureTable();
    if (samples_.size() < 2) return GetTransform()->Forward();
    float f = 0.0f;
    const std::size_t i = Locate(Fold(distance), f);
    const glm::vec3 d = samples_[i + 1] - samples_[i];
    const float len = glm::length(d);
    return len > 0.0f ? d / len : GetTransform()->Forward();
}

glm::quat BezierPath::GetRotationAtDistance(float distance) const {
    return Rotation::LookRotation(GetDirectionAtDistance(distance), GetTransform()->Up());
}

// Projects the point onto each chord, clamped to its ends, and keeps the nearest.
float BezierPath::GetClosestDistanceAlongPath(const glm::vec3& worldPoint) const {
    EnsureTable();
    if (samples_.size() < 2) return 0.0f;
    float best = INFINITY;
    float bestDistance = 0.0f;
    const std::size_t spans = samples_.size() - 1;
    for (std::size_t i = 0; i < spans; ++i) {
        const glm::vec3 a = samples_[i];
        const glm::vec3 ab = samples_[i + 1] - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(worldPoint - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 q = a + ab * t;
        const glm::vec3 dq = worldPoint - q;
        const float d2 = glm::dot(dq, dq);
        // The strict comparison keeps the earliest span on a tie, so the seam of a closed path
        // reads as 0, not the full length.
        if (d2 < best) {
            best = d2;
            bestDistance = lengths_[i] + (lengths_[i + 1] - lengths_[i]) * t;
        }
    }
    return bestDistance;
}

}  // namespace Engine
