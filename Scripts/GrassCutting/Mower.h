#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Tween/Sequence.h"
#include "Kerno/SettingsAwareBehaviour.h"
#include "Scripts/GrassCutting/MowerSettings.h"

// The lawn mower's looks and feedback: propeller and speed lines while driven, clippings, hum
// and buzz while over uncut grass. The clippings fly on a little after cutting stops.
class Mower : public Ombrix::Kerno::SettingsAwareBehaviour<MowerSettings> {
public:
    Engine::Ref<Engine::SceneObject> Propeller;
    Engine::Ref<Engine::SceneObject> SpeedLines;
    Engine::Ref<Engine::ParticleSystem> GrassParticles;

    void SetInteracting(bool isInteracting);
    void CutGrass();
    void StopCuttingGrass();
    void Reset();

    bool IsCutting() const { return cutting; }
    bool IsStopPending() const { return delayedGrassParticlesStopTween.IsActive(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Animator> animator;
    Engine::Sequence delayedGrassParticlesStopTween;
    // Cutting sound and buzz are on.
    bool cutting = false;
};
