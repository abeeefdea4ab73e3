#pragma once
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class CameraTargetGroup;

// Moves its object (a virtual camera's) along its own view axis so that the target group's
// weighted sphere fills the view with some margin, easing towards that pose. The rotation is
// left alone. While no member weighs anything it keeps easing to the last framing.
class TargetGroupFraming : public Component {
public:
    Ref<CameraTargetGroup> targetGroup;
    // Seconds for the camera to cover about two thirds of the way to its framing; 0 snaps.
    float damping = 0.6f;
    // The sphere is framed this much larger than it is.
    float padding = 1.15f;
    float minDistance = 4.0f;
    float maxDistance = 60.0f;

    // One step of dt seconds (the engine calls it every frame with the game delta).
    void Step(float dt);
    // Where the camera would stand to frame a sphere, with `verticalFov` degrees and aspect
    // (width / height) of the screen; the narrower of the two angles decides.
    glm::vec3 FramingPosition(const glm::vec3& centre, float radius, float verticalFov, float aspect) const;
    bool HasFraming() const { return hasFraming_; }
    const glm::vec3& GetFramedPosition() const { return framed_; }

protected:
    void OnUpdate() override;

private:
    bool hasFraming_ = false;
    glm::vec3 framed_{0.0f};
};

}  // namespace Engine
