/*
 * Animates the customer's request and the start button. ShowRequestPopup builds a tween sequence
 * that resets the screen as it starts and calls ShowTapToStart when it completes, so the button
 * appears only after the popup has settled. Both canvas groups have their running tweens killed
 * before new ones begin.
 */
#include "Scripts/Saga/SagaScreen.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"

void SagaScreen::ShowRequestPopup() {
    Engine::CanvasGroup* group = CustomerRequestCanvasGroup.Get();
    if (group == nullptr) {
        // With no popup to animate, the button is shown directly; otherwise the level could not be
        // started.
        ShowTapToStart();
        return;
    }
    Engine::TweenManager& tweens = Engine::TweenManager::Get();
    tweens.KillAll(Engine::Ref<Engine::Object>(group));
    Engine::Transform& t = *group->GetTransform();
    // The callbacks run later and may outlive the screen, so they hold a ref and check it instead
    // of capturing this.
    const Engine::Ref<SagaScreen> self(this);
    Engine::Sequence sequence = tweens.CreateSequence();
    sequence.SetTarget(Engine::Ref<Engine::Object>(group));
    // Fade and growth run together for 0.25 s, from the scale of 0.5 set by Reset up to 1.15; the
    // next step settles to 1 in 0.1 s, so the button follows after 0.35 s.
    sequence.Append(Engine::PropertyTweens::CanvasGroupFade(*group, 1.0f, 0.25f));
    sequence.Join(Engine::TransformTweens::Scale(t, 1.15f, 0.25f));
    sequence.Append(Engine::TransformTweens::Scale(t, 1.0f, 0.1f));
    sequence.OnStart([self] {
        if (SagaScreen* s = self.Get()) s->Reset();
    });
    sequence.OnComplete([self] {
        if (SagaScreen* s = self.Get()) s->ShowTapToStart();
    });
}

void SagaScreen::Reset() {
    HideTapToStart();
    if (Engine::CanvasGroup* group = CustomerRequestCanvasGroup.Get()) {
        group->alpha = 0.0f;
        group->GetTransform()->SetLocalScale(glm::vec3(0.5f));
    }
}

void SagaScreen::ShowTapToStart() {
    Engine::CanvasGroup* group = TapToStartCanvasGroup.Get();
    if (group) Engine::TweenManager::Get().KillAll(Engine::Ref<Engine::Object>(group));
    // The object has to be active before the fade, as HideTapToStart switches it off.
    if (Engine::Button* button = TapToStartButton.Get()) button->GetSceneObject()->SetActive(true);
    if (group) Engine::PropertyTweens::CanvasGroupFade(*group, 1.0f, 0.25f);
}

void SagaScreen::HideTapToStart() {
    Engine::CanvasGroup* group = TapToStartCanvasGroup.Get();
    // A fade-in still running would raise the alpha again after it is set to 0.
    if (group) Engine::TweenManager::Get().KillAll(Engine::Ref<Engine::Object>(group));
    if (Engine::Button* button = TapToStartButton.Get()) button->GetSceneObject()->SetActive(false);
    if (group) group->alpha = 0.0f;
}

ENGINE_CONTENT_TYPE(SagaScreen) {
    type.Base<Ombrix::Corvel::UI::PhaseScreen>()
        .Field("TapToStartButton", &SagaScreen::TapToStartButton)
        .Field("TapToStartCanvasGroup", &SagaScreen::TapToStartCanvasGroup)
        .Field("AlbumButton", &SagaScreen::AlbumButton)
        .Field("ShopButton", &SagaScreen::ShopButton)
        .Field("CustomerIcon", &SagaScreen::CustomerIcon)
        .Field("PoolIcon", &SagaScreen::PoolIcon)
        .Field("CustomerRequestCanvasGroup", &SagaScreen::CustomerRequestCanvasGroup);
}
