/*
 * Shows a hint object after a delay and hides it at once. The countdown runs in the TweenManager,
 * and delayTween is the handle through which a new call, a hide or destruction cancels it.
 */
#include "Scripts/Digging/DiggingTutorial.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/TweenManager.h"

ENGINE_CONTENT_TYPE(DiggingTutorial) { type.Base<Ombrix::Kerno::SettingsAwareBehaviour<Ombrix::Corvel::UI::TutorialSettings>>(); }

float DiggingTutorial::GetDelay() const {
    const Ombrix::Corvel::UI::TutorialSettings* settings = Settings();
    // A new settings asset's delay when none is loaded.
    return settings ? settings->TutorialDelay() : Ombrix::Corvel::UI::TutorialSettings().TutorialDelay();
}

void DiggingTutorial::ShowDiggingTutorial() {
    // A repeated call starts the delay afresh, so at most one is pending.
    if (delayTween.IsActive()) delayTween.Kill();
    const Engine::Ref<DiggingTutorial> self(this);
    delayTween = Engine::TweenManager::Get().DelayedCall(
        GetDelay(),
        [self] {
            if (DiggingTutorial* hint = self.Get()) hint->GetSceneObject()->SetActive(true);
        },
        true);
}

void DiggingTutorial::HideDiggingTutorial() {
    // Cancelled before hiding, or the pending call would show the hint again.
    if (delayTween.IsActive()) delayTween.Kill();
    delayTween = Engine::Tween();
    GetSceneObject()->SetActive(false);
}

void DiggingTutorial::OnDestroy() {
    if (delayTween.IsActive()) delayTween.Kill();
}
