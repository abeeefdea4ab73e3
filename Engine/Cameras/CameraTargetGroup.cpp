/*
 * Keeps a list of weighted targets and reduces it to one sphere. ComputeFraming takes the weighted
 * mean, draws members of low weight towards it, boxes their spheres and returns the sphere round
 * that box. Both of its loops must skip the same members, or the mean and the box would describe
 * different sets.
 */
#include "Engine/Cameras/CameraTargetGroup.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Core/Transform.h"

namespace Engine {

int CameraTargetGroup::FindMember(const Transform* t) const {
    // Without this, null would match an entry whose own target reads as null.
    if (t == nullptr) return -1;
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        if (Targets[i].target.Get() == t) return static_cast<int>(i);
    }
    return -1;
}

void CameraTargetGroup::AddMember(Transform* t, float weight, float radius) {
    if (t == nullptr || IsMember(t)) return;
    Targets.push_back({Ref<Transform>(t), weight, radius});
}

void CameraTargetGroup::RemoveMember(const Transform* t) {
    const int i = FindMember(t);
    if (i >= 0) Targets.erase(Targets.begin() + i);
}

bool CameraTargetGroup::ComputeFraming(glm::vec3& centre, float& radius) const {
    float total = 0.0f;
    glm::vec3 sum(0.0f);
    for (const Target& m : Targets) {
        const Transform* t = m.target.Get();
        if (t == nullptr || !(m.weight > 0.0f) || !std::isfinite(m.weight)) continue;
        total += m.weight;
        sum += t->GetPosition() * m.weight;
    }
    // Nothing weighs anything: dividing by the total would give no centre at all.
    if (!(total > 0.0f)) return false;
    const glm::vec3 mean = sum / total;
    glm::vec3 lo(0.0f), hi(0.0f);
    bool first = true;
    for (const Target& m : Targets) {
        const Transform* t = m.target.Get();
        if (t == nullptr || !(m.weight > 0.0f) || !std::isfinite(m.weight)) continue;
        // A weight of 0.5 puts the point halfway to the mean with half its radius. Weights above 1
        // pull the mean but leave the point at its real position.
        const float w = std::min(m.weight, 1.0f);
        const glm::vec3 p = mean + (t->GetPosition() - mean) * w;
        const glm::vec3 r(std::max(m.radius, 0.0f) * w);
        // The first member sets the box; growing it from zero would take in the world origin.
        if (first) lo = p - r, hi = p + r, first = false;
        else lo = glm::min(lo, p - r), hi = glm::max(hi, p + r);
    }
    centre = (lo + hi) * 0.5f;
    // Half the diagonal reaches the corners: a single member of radius 1 gives about 1.73.
    radius = glm::length(hi - lo) * 0.5f;
    return true;
}

}  // namespace Engine
