/*
 * Moves its transform back along its own forward direction until the target group's sphere fits
 * the view. Step gets the sphere from the group, FramingPosition turns it into a wanted position,
 * and the transform eases towards that. The rotation is read but not changed.
 */
#include "Engine/Cameras/TargetGroupFraming.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtx/compatibility.hpp>

#include "Engine/Cameras/CameraTargetGroup.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"

namespace Engine {

void TargetGroupFraming::OnUpdate() { Step(Time::DeltaTime()); }

glm::vec3 TargetGroupFraming::FramingPosition(const glm::vec3& centre, float radius, float verticalFov, float aspect) const {
    const float halfV = glm::radians(std::clamp(verticalFov, 1.0f, 170.0f)) * 0.5f;
    // The narrower of the two angles decides, so a view taller than wide is fitted by its width.
    const float halfH = std::atan(std::tan(halfV) * (aspect > 0.0f && std::isfinite(aspect) ? aspect : 1.0f));
    const float half = std::min(halfV, halfH);
    // A sphere touches the edge of the view at radius / sin(half): radius 2 at a half angle of 30
    // degrees gives 4 with a padding of 1.
    float distance = std::max(radius, 0.0f) * std::max(padding, 0.0f) / std::sin(half);
    // If maxDistance is below minDistance, the minimum wins; clamp needs its bounds in order.
    distance = std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
    return centre - GetTransform()->Forward() * distance;
}

void TargetGroupFraming::Step(float dt) {
    const CameraTargetGroup* group = targetGroup.Get();
    glm::vec3 centre(0.0f);
    float radius = 0.0f;
    if (group != nullptr && group->ComputeFraming(centre, radius)) {
        const VirtualCamera* vcam = GetComponent<VirtualCamera>();
        const Camera* main = Camera::GetMain();
        const float fov = vcam != nullptr ? vcam->fieldOfView : main != nullptr ? main->fieldOfView : 60.0f;
        const float aspect = main != nullptr ? main->GetAspect() : 1.0f;
        framed_ = FramingPosition(centre, radius, fov, aspect);
        // The first framing is taken at once, without easing from the starting position.
        if (!hasFraming_) {
            hasFraming_ = true;
            GetTransform()->SetPosition(framed_);
            return;
        }
    }
    // Once framed, a group with nothing to frame leaves the transform easing towards the last
    // wanted position.
    if (!hasFraming_) return;
    Transform* t = GetTransform();
    // Exponential easing does not depend on the frame rate: two half steps leave the same
    // remainder as a whole one.
    const float k = damping > 0.0f ? 1.0f - std::exp(-std::max(dt, 0.0f) / damping) : 1.0f;
    t->SetPosition(glm::mix(t->GetPosition(), framed_, k));
}

}  // namespace Engine
