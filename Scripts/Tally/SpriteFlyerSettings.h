/*
 * Holds the tunable values of a sprite burst, with defaults that also serve when no settings asset
 * exists: SpriteFlyer then builds a plain instance of this class and reads it through the same
 * getters.
 */
#pragma once
#include "Engine/Tween/Easing.h"
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/SFX/SFXPlay.h"
#include "Kerno/SettingsAsset.h"

// A burst of flying sprites: how many, from how wide a disc, how fast, and its effects.
class SpriteFlyerSettings : public Ombrix::Kerno::SettingsAsset<SpriteFlyerSettings> {
public:
    // In seconds; zero or less puts the sprites on the target at once.
    float flyAnimationDuration = 0.8f;
    // Zero or less means no flight and no hit effects.
    int numberOfSpritesToGenerate = 30;
    int radiusSizeInPixels = 180;
    Engine::Ease ease = Engine::Ease::InCubic;
    // Seconds the burst's routine stays alive after the hit, which also delays whoever awaits it.
    float particleWaitTime = 1.0f;
    Ombrix::Kerno::Haptics::Haptic flyingHaptic;
    Ombrix::Kerno::SFX::SFXPlay claimSFX;
    Ombrix::Kerno::SFX::SFXPlay hitSFX;

    float FlyAnimationDuration() const { return flyAnimationDuration; }
    int NumberOfSpritesToGenerate() const { return numberOfSpritesToGenerate; }
    int RadiusSizeInPixels() const { return radiusSizeInPixels; }
    Engine::Ease Ease() const { return ease; }
    float ParticleWaitTime() const { return particleWaitTime; }
    const Ombrix::Kerno::Haptics::Haptic& FlyingHaptic() const { return flyingHaptic; }
    const Ombrix::Kerno::SFX::SFXPlay& ClaimSFX() const { return claimSFX; }
    const Ombrix::Kerno::SFX::SFXPlay& HitSFX() const { return hitSFX; }
};
