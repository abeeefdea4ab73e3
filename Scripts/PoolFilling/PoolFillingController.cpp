/*
 * Raises the water plane with one delayed, eased tween accompanied by a haptic. A rise ends either
 * in FinishFilling, which raises OnPoolFilled, or in StopFilling, which does not; both stop the
 * haptic and clear fillTween, the handle that tells whether a rise is running.
 */
#include "Scripts/PoolFilling/PoolFillingController.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"

ENGINE_CONTENT_TYPE(PoolFillingController) {
    type.Base<Engine::Component>()
        .Field("fillSettings", &PoolFillingController::fillSettings)
        .Field("poolWaterPlane", &PoolFillingController::poolWaterPlane);
}

void PoolFillingController::FillPool() {
    const PoolFillingSettings* settings = fillSettings.get();
    Engine::SceneObject* water = poolWaterPlane.Get();
    if (settings == nullptr || water == nullptr) {
        Engine::Log::Error(settings == nullptr ? "PoolFillingController has no fillSettings; the pool cannot fill."
                                               : "PoolFillingController has no poolWaterPlane; the pool cannot fill.",
                           this);
        return;
    }
    // Ends an earlier rise first, so a repeated call starts over instead of leaving two tweens
    // moving the same plane.
    StopFilling();
    Engine::Transform* plane = water->GetTransform();
    plane->SetLocalPosition({0.0f, settings->GetFillStartYPos(), 0.0f});
    water->SetActive(true);
    // Starts at once, before the fill delay has passed.
    settings->PoolFillingHaptic().Play();
    // The tween is bound to the plane: once the plane is gone it ends without touching it.
    const Engine::Ref<PoolFillingController> self(this);
    fillTween = Engine::TransformTweens::LocalMoveY(*plane, settings->GetFillEndYPos(), settings->GetFillTime())
                    .SetDelay(settings->GetFillDelay())
                    .SetEase(settings->GetFillEase())
                    .OnComplete([self] {
                        // The tween is bound to the plane, not to this controller, so the
                        // controller is looked up again before use.
                        if (PoolFillingController* controller = self.Get()) controller->FinishFilling();
                    });
}

void PoolFillingController::FinishFilling() {
    // Cleared before the event is raised, so a listener that asks sees no filling in progress and
    // may start a new one.
    fillTween = Engine::Tween();
    if (fillSettings) fillSettings->PoolFillingHaptic().Stop();
    OnPoolFilled.Invoke();
}

void PoolFillingController::StopFilling() {
    if (!fillTween.IsActive()) return;
    fillTween.Kill();
    fillTween = Engine::Tween();
    // The buzz belongs to the rise.
    if (fillSettings) fillSettings->PoolFillingHaptic().Stop();
}

void PoolFillingController::OnDestroy() { StopFilling(); }
