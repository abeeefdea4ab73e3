#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"
#include "Corvel/UI/ProgressBarSettings.h"
#include "Kerno/SettingsAwareBehaviour.h"

namespace Ombrix::Corvel::UI {

// A filled-image bar of a phase's progress; animated fills through the routine buzz while they
// run, and the buzz stops however the routine ends.
class ProgressBar : public Kerno::SettingsAwareBehaviour<ProgressBarSettings> {
public:
    Engine::Ref<Engine::SceneObject> ProgressHolder;
    Engine::Ref<Engine::Image> ProgressFill;

    void Show();
    void Hide();
    void ResetProgress() { Fill(0.0f); }
    void Fill(float fillPercent);
    float GetCurrentFill() const;
    // Tweens the fill with the tweens' default easing, no haptic; returns at once.
    Engine::Tween AnimateFill(float fillPercent);
    Engine::Routine AnimateFillCoroutine(float fillPercent);
    Engine::Routine AnimateFillCoroutine(float fillPercent, float animatedFillDuration);

protected:
    void OnCreate() override;
};

}  // namespace Ombrix::Corvel::UI
