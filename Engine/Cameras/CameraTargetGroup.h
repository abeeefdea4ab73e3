#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

namespace Engine {

class Transform;

// A set of transforms a camera keeps in view together. Each member has a weight (0 leaves it out,
// values between fade it in: its point is drawn towards the group's centre and its sphere
// shrinks) and a radius (the sphere round its position that must stay in view).
class CameraTargetGroup : public Component {
public:
    struct Target {
        Ref<Transform> target;
        float weight = 0.0f;
        float radius = 0.0f;
    };

    std::vector<Target> Targets;

    // Index of the member for t, or -1.
    int FindMember(const Transform* t) const;
    bool IsMember(const Transform* t) const { return FindMember(t) >= 0; }
    // Adds t once; a member already there keeps its record.
    void AddMember(Transform* t, float weight, float radius);
    void RemoveMember(const Transform* t);
    // The weighted sphere that holds every member with a weight above 0. False (and the outputs
    // untouched) when no member weighs anything: there is nothing to frame.
    bool ComputeFraming(glm::vec3& centre, float& radius) const;
};

}  // namespace Engine
