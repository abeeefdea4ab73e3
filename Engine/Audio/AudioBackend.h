#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

class AudioClip;

using VoiceId = std::uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

// What plays sound: one voice per audio source. Implementations: NullAudioBackend (keeps time,
// no sound), RecordingAudioBackend (tests), the OpenAL backend in Engine/Platform.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view GetName() const = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Plays `clip` from its start. The backend keeps what it needs of the clip.
    virtual void Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) = 0;
    // Stop and Pause act on a playing (Stop: or paused) voice, Resume on a paused one; otherwise
    // they do nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    // A non-looping voice turns Stopped by itself when its clip ends.
    virtual VoiceState GetState(VoiceId voice) const = 0;

    // Once per frame, with the frame's unscaled delta.
    virtual void Update(double unscaledDelta) = 0;
};

}  // namespace Engine
