/*
 * Blends camera targets by running one weight routine per transform. Adding or removing a target
 * stops the routine it already has and starts another towards 1 or 0. A count of the targets other
 * than the default decides when the default view fades out and when it returns.
 */
#include "Scripts/Decoration/DecorationTargetGroup.h"

#include <algorithm>
#include <cmath>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Time.h"
#include "Engine/Routines/Awaitables.h"

ENGINE_CONTENT_TYPE(DecorationTargetGroup) {
    type.Base<Engine::Component>()
        .Field("CameraTargetGroup", &DecorationTargetGroup::CameraTargetGroup)
        .Field("DefaultTransform", &DecorationTargetGroup::DefaultTransform)
        .Field("DefaultTransformRadius", &DecorationTargetGroup::DefaultTransformRadius)
        .Field("TransitionSpeed", &DecorationTargetGroup::TransitionSpeed);
}

void DecorationTargetGroup::OnCreate() {
    Engine::CameraTargetGroup* group = CameraTargetGroup.Get();
    if (group != nullptr && DefaultTransform.Get() != nullptr) group->AddMember(DefaultTransform.Get(), 1.0f, DefaultTransformRadius);
}

void DecorationTargetGroup::AddTransform(Engine::Transform* t, float radius) {
    Engine::CameraTargetGroup* group = CameraTargetGroup.Get();
    if (group == nullptr || t == nullptr) return;
    group->AddMember(t, 0.0f, radius);
    // An unfinished fade-out has to stop here, or it would keep writing its own falling weight
    // over this fade-in.
    StopTransition(t);
    activeTransitions[t] = StartRoutine(Transition(Engine::Ref<Engine::Transform>(t), 1.0f, true));
    if (t == DefaultTransform.Get()) return;
    // The first ghost sends the default view out. That nested call returns at its own default
    // check, before the count, so adding and removing cannot call each other endlessly.
    if (activeTargetsCount == 0) RemoveTransform(DefaultTransform.Get());
    ++activeTargetsCount;
}

void DecorationTargetGroup::RemoveTransform(Engine::Transform* t) {
    Engine::CameraTargetGroup* group = CameraTargetGroup.Get();
    if (group == nullptr || t == nullptr || !group->IsMember(t)) return;
    StopTransition(t);
    activeTransitions[t] = StartRoutine(Transition(Engine::Ref<Engine::Transform>(t), 0.0f, true));
    if (t == DefaultTransform.Get()) return;
    const int before = activeTargetsCount;
    activeTargetsCount = std::max(0, activeTargetsCount - 1);
    // Just the step from 1 to 0 brings the default view back; a removal with the count already at
    // 0 does not.
    if (before == 1) AddTransform(DefaultTransform.Get(), DefaultTransformRadius);
}

void DecorationTargetGroup::StopTransition(Engine::Transform* t) {
    auto it = activeTransitions.find(t);
    if (it == activeTransitions.end()) return;
    if (it->second.IsRunning()) StopRoutine(it->second);
    activeTransitions.erase(it);
}

Engine::Routine DecorationTargetGroup::Transition(Engine::Ref<Engine::Transform> t, float weight, bool removeOnZero) {
    Engine::CameraTargetGroup* group = CameraTargetGroup.Get();
    if (group == nullptr) co_return;
    int index = group->FindMember(t.Get());
    if (index < 0) co_return;
    Engine::CameraTargetGroup::Target record = group->Targets[static_cast<std::size_t>(index)];
    while (true) {
        group = CameraTargetGroup.Get();
        if (group == nullptr) co_return;
        // The exact comparison works because min and max below land on the target weight itself.
        if (record.weight == weight) {
            if (weight == 0.0f && removeOnZero) group->RemoveMember(t.Get());
            co_return;
        }
        const float dt = Engine::Time::SmoothDeltaTime();
        // At speed 2 and a frame of 0.02 s the step is 0.04, so a full fade takes 25 steps, about
        // half a second.
        const float step = TransitionSpeed * (std::isfinite(dt) && dt > 0.0f ? dt : 0.0f);
        // A speed of 0 or less would never arrive: the weight jumps instead.
        if (!(TransitionSpeed > 0.0f) || !std::isfinite(TransitionSpeed)) record.weight = weight;
        else if (record.weight < weight) record.weight = std::min(weight, record.weight + step);
        else record.weight = std::max(weight, record.weight - step);
        // The index is looked up again each frame, since members may have come or gone during the
        // wait.
        index = group->FindMember(t.Get());
        if (index >= 0) group->Targets[static_cast<std::size_t>(index)] = record;
        co_await Engine::NextFrame();
    }
}
