/*
 * Groups the tool's tuning values as public fields, which content binds to directly, with
 * accessors that return them unchanged. Each field has a default, so an asset that sets only some
 * of them is still complete. Nothing in the class clamps or cross-checks values, so readers get
 * exactly what was loaded. InteractionToolController takes its smoothing times and speed limits
 * from here on each update.
 */
#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::InteractionTool {

// How the interaction tool behaves: the plane the finger is projected onto, snapping onto
// objects, the interaction ray and its delays, and the visible tool's smoothing.
class InteractionToolBehaviourSettings : public Kerno::SettingsAsset<InteractionToolBehaviourSettings> {
public:
    // The numbers are written out so that reordering the enumerators does not change them. Zero is
    // Camera, while the field's default is Table, so a zeroed value is not the same as an unset
    // one.
    enum class MovingPlaneType : std::int32_t { Camera = 0, Table = 1, Custom = 2 };
    enum class ObjectInteractionType : std::int32_t { SnapToObject = 0, StayOnMovingPlane = 1 };

    MovingPlaneType movingPlane = MovingPlaneType::Table;
    float movingPlaneCameraDistance = 1.9f;
    float movingPlaneTableHeight = 1.9f;
    // Together with the default point at the origin, this normal describes the horizontal plane y
    // = 0.
    glm::vec3 customMovingPlaneNormal{0.0f, 1.0f, 0.0f};
    glm::vec3 customMovingPlanePoint{0.0f};
    bool useSphereCast = true;
    float sphereCastRadius = 0.05f;
    ObjectInteractionType objectInteraction = ObjectInteractionType::StayOnMovingPlane;
    std::int32_t snapLayer = -1;
    bool customSnapRay = false;
    // Unit length as given; a direction loaded from content is stored as it is, without being
    // normalised.
    glm::vec3 customSnapRayDirection{0.0f, -1.0f, 0.0f};
    bool customOffset = false;
    glm::vec3 customOffsetDirection{0.0f, -1.0f, 0.0f};
    float snapOffset = 0.1f;
    std::int32_t interactionLayer = -1;
    bool customInteractionRay = false;
    glm::vec3 customInteractionRayDirection{0.0f, -1.0f, 0.0f};
    float interactionStartDelay = 0.5f;
    float interactionStopDelay = 1.0f;
    // Smoothing time handed to SmoothDamp for the visible tool's position: a larger value makes
    // the tool trail further behind its target.
    float movementSmoothTime = 0.2f;
    // Caps the follow speed whatever the smoothing time: at 1.0, a target 3 units away takes at
    // least 3 seconds to reach.
    float movementMaxSpeed = 1.0f;
    // Used for both the controller's own rotation and its pivot's, so the two cannot be tuned
    // apart.
    float rotationSmoothTime = 0.2f;
    float rotationMaxSpeed = 1.0f;
    bool getAllInteractionHits = false;

    MovingPlaneType MovingPlane() const { return movingPlane; }
    float MovingPlaneCameraDistance() const { return movingPlaneCameraDistance; }
    float MovingPlaneTableHeight() const { return movingPlaneTableHeight; }
    // The vector accessors return references into the asset, so they stay valid only as long as it
    // does and show later changes to the field.
    const glm::vec3& CustomMovingPlaneNormal() const { return customMovingPlaneNormal; }
    const glm::vec3& CustomMovingPlanePoint() const { return customMovingPlanePoint; }
    bool UseSphereCast() const { return useSphereCast; }
    float SphereCastRadius() const { return sphereCastRadius; }
    ObjectInteractionType ObjectInteraction() const { return objectInteraction; }
    std::int32_t SnapLayer() const { return snapLayer; }
    bool CustomSnapRay() const { return customSnapRay; }
    const glm::vec3& CustomSnapRayDirection() const { return customSnapRayDirection; }
    bool CustomOffset() const { return customOffset; }
    const glm::vec3& CustomOffsetDirection() const { return customOffsetDirection; }
    float SnapOffset() const { return snapOffset; }
    std::int32_t InteractionLayer() const { return interactionLayer; }
    bool CustomInteractionRay() const { return customInteractionRay; }
    const glm::vec3& CustomInteractionRayDirection() const { return customInteractionRayDirection; }
    float InteractionStartDelay() const { return interactionStartDelay; }
    float InteractionStopDelay() const { return interactionStopDelay; }
    float MovementSmoothTime() const { return movementSmoothTime; }
    float MovementMaxSpeed() const { return movementMaxSpeed; }
    float RotationSmoothTime() const { return rotationSmoothTime; }
    float RotationMaxSpeed() const { return rotationMaxSpeed; }
    bool GetAllInteractionHits() const { return getAllInteractionHits; }
};

}  // namespace Ombrix::Corvel::InteractionTool
