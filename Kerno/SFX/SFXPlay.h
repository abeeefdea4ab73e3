#pragma once
#include <memory>
#include <string>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Ref.h"
#include "Kerno/SFX/SFXClip.h"

namespace Ombrix::Kerno::SFX {

// The sound a component makes, kept as one of its fields: game code plays and stops it here and
// never touches audio sources.
struct SFXPlay {
    std::string sfxType;                  // editor-side; not read at run time
    std::shared_ptr<SFXClip> sfxToPlay;   // absent: the record is silent
    bool showSettings = false;            // editor-side
    bool editSettings = false;            // editor-side
    std::shared_ptr<SFXClip> sfxBase;     // editor-side
    bool useDefaultAudioSource = true;    // play on a pooled channel of the SFXManager
    Engine::Ref<Engine::AudioSource> audioSource;  // else this caller-owned source, when set

    void Play() const;
    // Stops the first pooled channel playing the effect (not a caller-owned source).
    void Stop() const;
    bool IsPlaying() const;
};

}  // namespace Ombrix::Kerno::SFX
