#pragma once
#include <map>

#include "Engine/Cameras/CameraTargetGroup.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"

// Keeps the camera's target group on the ghosts now shown: each one fades in as it is added and
// out as it is removed, and the default view fades back in when the last one goes.
class DecorationTargetGroup : public Engine::Component {
public:
    Engine::Ref<Engine::CameraTargetGroup> CameraTargetGroup;
    Engine::Ref<Engine::Transform> DefaultTransform;
    float DefaultTransformRadius = 5.0f;
    // Weight units per second.
    float TransitionSpeed = 2.0f;

    void AddTransform(Engine::Transform* t, float radius);
    void RemoveTransform(Engine::Transform* t);
    void StopTransition(Engine::Transform* t);
    Engine::Routine Transition(Engine::Ref<Engine::Transform> t, float weight, bool removeOnZero);
    int ActiveTargetsCount() const { return activeTargetsCount; }

protected:
    void OnCreate() override;

private:
    std::map<const Engine::Transform*, Engine::RoutineHandle> activeTransitions;
    int activeTargetsCount = 0;
};
