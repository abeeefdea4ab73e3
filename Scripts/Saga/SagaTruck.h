#pragma once
#include <glm/vec3.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Ref.h"
#include "Engine/Paths/BezierPath.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/Tween/Tween.h"
#include "Kerno/BB/StoredBehaviour.h"

// The truck on the map's looped road: placed or driven to the road point nearest a marker.
// Its delayed arrival and its drive belong to the truck and end with it.
class SagaTruck : public Ombrix::Kerno::BB::StoredBehaviour {
public:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::BezierPath> pathCreator;
    float distance = 0.0f;
    Engine::PersistentEvent<> OnTruckArrived;

    void SetPosition(const glm::vec3& nearestPathPosition, bool announceArrival);
    void Drive(const glm::vec3& nearestPathPosition, float moveTimeMultiplier);
    // Raises OnTruckArrived after half a second of real time.
    void AnnounceArrivalLater();

    const Engine::Tween& GetDriveTween() const { return drive_; }

protected:
    void OnDestroy() override;

private:
    float TargetDistance(const glm::vec3& point) const;
    void Place();
    void StopMoving();
    Engine::Routine AnnounceAfterDelay();

    Engine::Tween drive_;
    Engine::RoutineHandle arrival_;
};
