/*
 * Switches the mower's effects in two separate groups: SetInteracting handles driving, CutGrass
 * and StopCuttingGrass handle cutting. A stop silences the cutting sound and haptic at once but
 * leaves the particles to a delayed sequence, and a new cut kills that sequence. The cutting flag
 * therefore follows the sound and haptic, and can be false while particles still play.
 */
#include "Scripts/GrassCutting/Mower.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Tween/TweenManager.h"

ENGINE_CONTENT_TYPE(Mower) {
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<MowerSettings>>()
        .Field("Propeller", &Mower::Propeller)
        .Field("SpeedLines", &Mower::SpeedLines)
        .Field("GrassParticles", &Mower::GrassParticles);
}

void Mower::OnCreate() {
    animator = GetSceneObject()->GetComponentInChildren<Engine::Animator>(true);
    delayedGrassParticlesStopTween = Engine::TweenManager::Get().CreateSequence();
}

void Mower::OnDestroy() {
    // Keeps a pending stop from firing after the mower is gone.
    if (delayedGrassParticlesStopTween.IsActive()) delayedGrassParticlesStopTween.Kill();
}

void Mower::SetInteracting(bool isInteracting) {
    if (Engine::Animator* a = animator.Get()) a->SetBool("IsInteracting", isInteracting);
    if (Engine::SceneObject* p = Propeller.Get()) p->SetActive(isInteracting);
    if (Engine::SceneObject* s = SpeedLines.Get()) s->SetActive(isInteracting);
    const MowerSettings* settings = Settings();
    if (isInteracting) {
        settings->movingHaptic.Play();
        settings->movingSFX.Play();
    } else {
        settings->movingHaptic.Stop();
        settings->movingSFX.Stop();
    }
}

void Mower::CutGrass() {
    // Comes before everything else, or a stop left over from the last cut would end the particles
    // in the middle of this one.
    if (delayedGrassParticlesStopTween.IsActive()) delayedGrassParticlesStopTween.Kill();
    const MowerSettings* settings = Settings();
    Engine::ParticleSystem* particles = GrassParticles.Get();
    if (particles != nullptr && particles->IsPlaying()) {
        // Cutting again before the clippings died down: the sound and buzz that the stop
        // switched off come back at once, not only at the next fresh cut.
        if (!cutting) {
            settings->cuttingGrassHaptic.Play();
            settings->cuttingGrassSFX.Play();
            cutting = true;
        }
        return;
    }
    if (particles != nullptr) particles->Play();
    settings->cuttingGrassHaptic.Play();
    settings->cuttingGrassSFX.Play();
    cutting = true;
}

void Mower::StopCuttingGrass() {
    Engine::ParticleSystem* particles = GrassParticles.Get();
    // With a stop already pending the call does nothing, so repeating it every frame does not push
    // the end of the particles further away.
    if (particles == nullptr || !particles->IsPlaying() || delayedGrassParticlesStopTween.IsActive()) return;
    const MowerSettings* settings = Settings();
    // The callback looks the particle system up again when it fires, as it may have been destroyed
    // during the delay.
    Engine::Ref<Engine::ParticleSystem> target = particles;
    delayedGrassParticlesStopTween = Engine::TweenManager::Get().CreateSequence();
    // With a duration of 0.5 the particles stop half a second after the sound.
    delayedGrassParticlesStopTween.AppendInterval(settings->grassParticlesDuration)
        .AppendCallback([target] {
            if (Engine::ParticleSystem* p = target.Get()) p->Stop();
        })
        .SetRealTime(true);
    delayedGrassParticlesStopTween.SetTarget(Engine::Ref<Engine::Object>(this));
    settings->cuttingGrassHaptic.Stop();
    settings->cuttingGrassSFX.Stop();
    cutting = false;
}

void Mower::Reset() {
    // The driving effects end at once, while particles still in play get their usual delay from
    // the call below.
    SetInteracting(false);
    StopCuttingGrass();
}
