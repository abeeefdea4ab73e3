#include "Scripts/Digging/DiggingTutorial.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/TweenManager.h"

ENGINE_CONTENT_TYPE(DiggingTutorial) { type.Base<Engine::Component>().Field("tutorialDelay", &DiggingTutorial::tutorialDelay); }

void DiggingTutorial::ShowDiggingTutorial() {
    if (delayTween.IsActive()) delayTween.Kill();
    const Engine::Ref<DiggingTutorial> self(this);
    delayTween = Engine::TweenManager::Get().DelayedCall(
        tutorialDelay,
        [self] {
            if (DiggingTutorial* hint = self.Get()) hint->GetSceneObject()->SetActive(true);
        },
        true);
}

void DiggingTutorial::HideDiggingTutorial() {
    if (delayTween.IsActive()) delayTween.Kill();
    delayTween = Engine::Tween();
    GetSceneObject()->SetActive(false);
}

void DiggingTutorial::OnDestroy() {
    if (delayTween.IsActive()) delayTween.Kill();
}
