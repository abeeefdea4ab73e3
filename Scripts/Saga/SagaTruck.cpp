/*
 * Moves the truck along the road by a single number, the distance travelled on the path. A
 * marker's position is turned into a target distance, which is either taken at once or approached
 * by a tween, and Place then turns the distance back into a position and rotation. Placing and
 * driving both cancel the pending movement and arrival first, so an older request cannot interfere
 * with the new one.
 */
#include "Scripts/Saga/SagaTruck.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Transform.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/Saga/SagaToolSettings.h"

// The marker offset is added after the nearest road point is found: a marker nearest to distance
// 12 with an offset of 1.5 gives 13.5. Without a path the result is the offset alone.
float SagaTruck::TargetDistance(const glm::vec3& point) const {
    const Engine::BezierPath* path = pathCreator.Get();
    return (path ? path->GetClosestDistanceAlongPath(point) : 0.0f) + SagaToolSettings::GlobalOrDefaults().TruckLevelMarkerOffset();
}

void SagaTruck::Place() {
    const Engine::BezierPath* path = pathCreator.Get();
    if (path == nullptr) return;
    Engine::Transform* t = GetTransform();
    t->SetPosition(path->GetPointAtDistance(distance));
    t->SetRotation(path->GetRotationAtDistance(distance));
}

void SagaTruck::StopMoving() {
    if (drive_.IsActive()) drive_.Kill();
    drive_ = {};
    StopRoutine(arrival_);
}

void SagaTruck::SetPosition(const glm::vec3& nearestPathPosition, bool announceArrival) {
    StopMoving();
    distance = TargetDistance(nearestPathPosition);
    Place();
    if (announceArrival) AnnounceArrivalLater();
}

void SagaTruck::AnnounceArrivalLater() {
    // Stopping the earlier wait means repeated calls raise one arrival, half a second after the
    // last call.
    StopRoutine(arrival_);
    arrival_ = StartRoutine(AnnounceAfterDelay());
}

Engine::Routine SagaTruck::AnnounceAfterDelay() {
    co_await Engine::WaitForRealSeconds(0.5);
    OnTruckArrived.Invoke();
}

void SagaTruck::Drive(const glm::vec3& nearestPathPosition, float moveTimeMultiplier) {
    StopMoving();
    const SagaToolSettings& settings = SagaToolSettings::GlobalOrDefaults();
    const float target = TargetDistance(nearestPathPosition);
    const Engine::Ref<SagaTruck> self(this);
    // The tween changes only the distance; OnUpdate moves the transform to match. The multiplier
    // scales the drive but not the delay before it, so 0.5 halves the travel time alone.
    drive_ = Engine::TweenManager::Get()
                 .To<float>(
                     Engine::Ref<Engine::Object>(this), [this] { return distance; }, [this](float d) { distance = d; }, target,
                     settings.MoveTime() * moveTimeMultiplier)
                 .SetDelay(settings.MoveDelay())
                 .SetEase(settings.TruckDriveEase())
                 .OnStart([self] {
                     if (Engine::Animator* a = self ? self->animator.Get() : nullptr) a->SetBool("Drive", true);
                 })
                 .OnUpdate([self] {
                     if (SagaTruck* truck = self.Get()) truck->Place();
                 })
                 .OnComplete([self] {
                     SagaTruck* truck = self.Get();
                     if (truck == nullptr) return;
                     if (Engine::Animator* a = truck->animator.Get()) a->SetBool("Drive", false);
                     truck->OnTruckArrived.Invoke();
                 });
}

// The drive writes distance through a raw this pointer, so it must be stopped before the truck is
// gone.
void SagaTruck::OnDestroy() { StopMoving(); }

ENGINE_CONTENT_TYPE(SagaTruck) {
    type.Base<Ombrix::Kerno::BB::StoredBehaviour>()
        .Field("animator", &SagaTruck::animator)
        .Field("pathCreator", &SagaTruck::pathCreator)
        .Field("distance", &SagaTruck::distance)
        .Field("OnTruckArrived", &SagaTruck::OnTruckArrived);
}
