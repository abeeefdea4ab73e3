#pragma once
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/PoolFilling/PoolFillingSettings.h"

// Raises the pool model's water plane from the start to the end height.
class PoolFillingController : public Engine::Component {
public:
    std::shared_ptr<PoolFillingSettings> fillSettings;
    // The water surface, inactive in the template until the filling starts. Content references
    // objects, not transforms: the plane's object stands for its transform.
    Engine::Ref<Engine::SceneObject> poolWaterPlane;
    // Raised once the water has reached its end height.
    Engine::VoidEvent OnPoolFilled;

    void FillPool();
    // Stops a rise that is still running and its haptic; it will never raise OnPoolFilled.
    // Nothing when idle.
    void StopFilling();
    bool IsFilling() const { return fillTween.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void FinishFilling();

    Engine::Tween fillTween;
};
