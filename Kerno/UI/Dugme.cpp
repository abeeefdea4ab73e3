/*
 * Adds feedback and effects to a UI button. Creation records the resting scale and starts the
 * wobble chosen by the flags; enabling and disabling attach and detach the click listener and
 * restart or pause the wobble. A click punches the scale, then plays a haptic and a sound. The
 * tweens write the same local scale, so the recorded resting scale is what they return to.
 * Switching on an effect or wobble first switches off its opposite.
 */
#include "Kerno/UI/Dugme.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Kerno/Haptics/HapticsManager.h"

namespace Ombrix::Kerno::UI {

// The flag is set before the lookup, so a missing button is searched for only once and later calls
// return null at once.
Engine::Button* Dugme::Button() {
    if (!buttonLookedUp_) {
        buttonLookedUp_ = true;
        button = GetComponent<Engine::Button>();
        if (Engine::Button* b = button.Get()) b->transition = Engine::ButtonTransition::None;
    }
    return button.Get();
}

void Dugme::OnCreate() {
    // Must come before a wobble starts, or a scale in mid-animation would be taken as the resting
    // one.
    startingLocalScale = GetTransform()->GetLocalScale();
    if (Button() == nullptr) Engine::Log::Error("Dugme: field 'button' has no Button on the object; the button stays inert", this);
    if (isWobble) StartWobbleAnimation();
    if (isWobbleOnce) StartWobbleOnceAnimation();
}

void Dugme::OnEnable() {
    if (Engine::Button* b = Button()) clickListener_ = b->OnClick.AddListener([this] { OnDugmeClick(); }, this);
    grayscaleEffect = GetComponent<Engine::GrayscaleEffect>();
    shinyEffect = GetComponent<Engine::ShinyEffect>();
    // The creation hook has just started the wobbles; later enablings restart them.
    if (!enabledBefore_) {
        enabledBefore_ = true;
        return;
    }
    // Clears whatever scale an interrupted animation left behind before the wobbles begin again.
    ResetScale();
    // The handle decides here, not isWobble: OnDisable only pauses the tween and keeps its handle,
    // while SetWobble(false) replaces it with an empty one.
    if (wobbleTween.IsValid()) StartWobbleAnimation();
    if (wobbleOnceTween.IsValid()) StartWobbleOnceAnimation();
}

void Dugme::OnDisable() {
    // Uses the cached reference instead of Button(), so disabling never triggers a first lookup.
    if (Engine::Button* b = button.Get()) b->OnClick.RemoveListener(clickListener_);
    clickListener_ = 0;
    StopWobbleAnimation();
}

void Dugme::ResetScale() { GetTransform()->SetLocalScale(startingLocalScale); }

void Dugme::OnDugmeClick() {
    const ButtonSettings* settings = Settings();
    Engine::Ref<Dugme> self(this);
    // Both endings restore the resting scale, so a punch cut short does not leave the button at an
    // odd size. The Ref covers a button that is gone by then.
    Engine::TransformTweens::PunchScale(*GetTransform(), settings->PunchStrength(), settings->PunchDuration(),
                                        settings->PunchVibrato(), settings->PunchElasticity())
        .OnComplete([self] {
            if (Dugme* d = self.Get()) d->ResetScale();
        })
        .OnKill([self] {
            if (Dugme* d = self.Get()) d->ResetScale();
        });
    // Without a haptics manager the tap is skipped and the sound still plays.
    if (Haptics::HapticsManager* haptics = Haptics::HapticsManager::Instance()) haptics->Play(settings->PressHaptic());
    settings->PressSFX().Play();
}

// An active sequence is restarted instead of stacking a second one on the same transform. It keeps
// its old numbers, since the settings are read only when a new sequence is built.
void Dugme::StartWobbleAnimation() {
    if (wobbleTween.IsValid() && wobbleTween.IsActive()) {
        wobbleTween.Restart();
        return;
    }
    const ButtonSettings* settings = Settings();
    Engine::Transform& t = *GetTransform();
    const float half = settings->WobbleDuration() * 0.5f;
    const float up = settings->WobbleScaleUp();
    Engine::Ref<Dugme> self(this);
    const auto reset = [self] {
        if (Dugme* d = self.Get()) d->ResetScale();
    };
    Engine::Sequence sequence = Engine::TweenManager::Get().CreateSequence();
    // Grows to the target and returns to the resting scale in equal halves: with a duration of 1.0
    // and a scale of 1.08, 0.5 up and 0.5 back. Ending where it began makes the loop seamless.
    sequence.Append(Engine::TransformTweens::Scale(t, glm::vec3(up), half))
        .Append(Engine::TransformTweens::Scale(t, startingLocalScale, half));
    sequence.SetLoops(-1).SetTarget(Engine::Ref<Engine::Object>(this)).OnStart(reset).OnKill(reset);
    wobbleTween = sequence;
}

void Dugme::StartWobbleOnceAnimation() {
    const ButtonSettings* settings = Settings();
    Engine::Transform& t = *GetTransform();
    const float duration = settings->WobbleOnceDuration();
    const float down = settings->WobbleOnceScaleDown();
    Engine::Ref<Dugme> self(this);
    Engine::Sequence sequence = Engine::TweenManager::Get().CreateSequence();
    // With the default settings the button jumps to 0.8 on start, grows to 1.08 in 0.3 and settles
    // at its resting scale in 0.15.
    sequence.Append(Engine::TransformTweens::Scale(t, glm::vec3(settings->WobbleOnceScaleUp()), duration * 0.6f))
        .Append(Engine::TransformTweens::Scale(t, startingLocalScale, duration * 0.3f));
    sequence.SetTarget(Engine::Ref<Engine::Object>(this))
        .OnStart([self, down] {
            if (Dugme* d = self.Get()) d->GetTransform()->SetLocalScale(glm::vec3(down));
        })
        .OnKill([self] {
            if (Dugme* d = self.Get()) d->ResetScale();
        });
    wobbleOnceTween = sequence;
}

// Pauses without dropping the handle, so a later enabling can start the wobble again.
void Dugme::StopWobbleAnimation() {
    if (wobbleTween.IsValid()) wobbleTween.Pause();
}

// SetWobble and SetWobbleOnce call each other, but only from the on branch and only with false, so
// the recursion ends after one step.
void Dugme::SetWobble(bool on) {
    isWobble = on;
    if (on) {
        SetWobbleOnce(false);
        StartWobbleAnimation();
    } else {
        StopWobbleAnimation();
        wobbleTween = Engine::Tween();
    }
}

void Dugme::SetWobbleOnce(bool on) {
    isWobbleOnce = on;
    if (on) {
        SetWobble(false);
        StartWobbleOnceAnimation();
    } else {
        wobbleOnceTween = Engine::Tween();
    }
}

// Switching off looks the component up afresh, so it also removes one that was not added through
// this method.
void Dugme::SetGrayscale(bool on) {
    isGrayscale = on;
    if (!on) {
        if (Engine::GrayscaleEffect* effect = GetComponent<Engine::GrayscaleEffect>()) Engine::DestroyNow(effect);
        grayscaleEffect = nullptr;
        return;
    }
    // Runs SetShiny(false) if a shine is present. That destroys it immediately, so it is gone
    // before the grey effect is added.
    RemoveComponentIfPresent<Engine::ShinyEffect>([this](bool b) { SetShiny(b); });
    grayscaleEffect = AddComponent<Engine::GrayscaleEffect>();
    // The effect reference has to be assigned first, because the settings are written through it.
    SetGrayscaleSettings(grayscaleSettings);
}

// Mirror of SetGrayscale: the two call each other only with false, so neither can loop.
void Dugme::SetShiny(bool on) {
    isShiny = on;
    if (!on) {
        if (Engine::ShinyEffect* effect = GetComponent<Engine::ShinyEffect>()) Engine::DestroyNow(effect);
        shinyEffect = nullptr;
        return;
    }
    RemoveComponentIfPresent<Engine::GrayscaleEffect>([this](bool b) { SetGrayscale(b); });
    shinyEffect = AddComponent<Engine::ShinyEffect>();
    SetShinySettings(shinySettings);
}

void Dugme::SetGrayscaleSettings(const GrayscaleEffectSettings& settings) {
    if (Engine::GrayscaleEffect* effect = grayscaleEffect.Get()) effect->SetEffectFactor(settings.m_EffectFactor);
}

// Copies the values onto the live effect and does nothing without one. The argument is not stored:
// the next SetShiny(true) applies the shinySettings field again.
void Dugme::SetShinySettings(const ShinyEffectSettings& s) {
    Engine::ShinyEffect* effect = shinyEffect.Get();
    if (effect == nullptr) return;
    effect->effectFactor = s.m_EffectFactor;
    effect->width = s.m_Width;
    effect->rotation = s.m_Rotation;
    effect->softness = s.m_Softness;
    effect->brightness = s.m_Brightness;
    effect->gloss = s.m_Gloss;
    effect->effectArea = s.m_EffectArea;
    effect->play = s.m_Player.play;
    effect->duration = s.m_Player.duration;
    effect->initialPlayDelay = s.m_Player.initialPlayDelay;
    effect->loop = s.m_Player.loop;
    effect->loopDelay = s.m_Player.loopDelay;
    effect->timeMode = s.m_Player.updateMode;
}

}  // namespace Ombrix::Kerno::UI

using Ombrix::Kerno::UI::Dugme;

ENGINE_CONTENT_TYPE(Dugme) {
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<Ombrix::Kerno::UI::ButtonSettings>>()
        .Field("isGrayscale", &Dugme::isGrayscale)
        .Field("isShiny", &Dugme::isShiny)
        .Field("isWobble", &Dugme::isWobble)
        .Field("isWobbleOnce", &Dugme::isWobbleOnce)
        .Field("grayscaleSettings", &Dugme::grayscaleSettings)
        .Field("shinySettings", &Dugme::shinySettings)
        .Method("OnDugmeClick", &Dugme::OnDugmeClick);
}
