#pragma once
#include <memory>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Content/Asset.h"

namespace Ombrix::Kerno::SFX {

// One sound effect: a clip with its volume, pitch, their random variation and a loop flag.
class SFXClip : public Engine::Asset {
public:
    std::shared_ptr<Engine::AudioClip> Clip;
    float Volume = 1.0f;           // 0-1
    float VolumeVariation = 0.0f;  // 0-0.2, half-width of the random volume offset
    float Pitch = 1.0f;            // 0-2, 1 = unchanged
    float PitchVariation = 0.0f;   // 0-0.2, half-width of the random pitch offset
    bool Loop = false;
};

}  // namespace Ombrix::Kerno::SFX
