#pragma once
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace Engine {

// A pose the main camera can take: its object's world position and rotation and a field of
// view. The camera blender shows the live one: the highest-priority virtual camera that is
// enabled on an active object (ties: the one enabled last). A virtual camera under another
// virtual camera "has a parent camera" and is left to its parent.
class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 60.0f;

    glm::vec3 GetPosition() const;
    glm::quat GetRotation() const;
    bool HasParentCamera() const;
    // The order in which live cameras were enabled; later wins ties.
    std::uint64_t GetActivationStamp() const { return activationStamp_; }

    // Enabled top-level virtual cameras on active objects, in no particular order.
    static const std::vector<VirtualCamera*>& GetLive();
    // The one the blender follows, or null.
    static VirtualCamera* FindHighestPriority();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t activationStamp_ = 0;
};

}  // namespace Engine
