/*
 * Exposes a sound effect's clip, levels, variations and loop flag to content; SFXManager reads
 * them each time it plays the effect.
 */
#include "Kerno/SFX/SFXClip.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Kerno::SFX::SFXClip;

ENGINE_CONTENT_TYPE(SFXClip) {
    type.Base<Engine::Asset>()
        .Field("Clip", &SFXClip::Clip)
        .Field("Volume", &SFXClip::Volume)
        .Field("VolumeVariation", &SFXClip::VolumeVariation)
        .Field("Pitch", &SFXClip::Pitch)
        .Field("PitchVariation", &SFXClip::PitchVariation)
        .Field("Loop", &SFXClip::Loop);
}
