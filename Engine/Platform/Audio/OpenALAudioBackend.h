#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Ref.h"

namespace Engine::Platform {

// Audio through OpenAL Soft: one AL source per voice, one AL buffer per clip (made when the clip
// first plays, freed once the clip is gone and no voice plays it). One instance at a time: it
// owns the process's current AL context.
class OpenALAudioBackend final : public AudioBackend {
public:
    // The named device, or the default one for null. When no device or context can be had, logs
    // the warning "No audio device (<reason>); sound is off" and returns a NullAudioBackend.
    static std::unique_ptr<AudioBackend> Create(const char* deviceName = nullptr);

    ~OpenALAudioBackend() override;
    OpenALAudioBackend(const OpenALAudioBackend&) = delete;
    OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

    std::string_view GetName() const override { return "OpenAL"; }
    const std::string& GetDeviceName() const { return deviceName_; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    VoiceState GetState(VoiceId voice) const override;
    void Update(double unscaledDelta) override;

    // The parameters the AL source really has, read back from OpenAL.
    VoiceParams ReadBackParams(VoiceId voice) const;
    std::size_t GetBufferCount() const { return buffers_.size(); }

private:
    OpenALAudioBackend(ALCdevice* device, ALCcontext* context);
    ALuint BufferFor(const AudioClip& clip);
    ALuint SourceOf(VoiceId voice) const;

    struct Buffer {
        ALuint id = 0;
        Ref<AudioClip> clip;
    };
    struct Voice {
        ALuint source = 0;
        ObjectId clip = 0;  // the clip whose buffer is attached; 0 for none
    };

    ALCdevice* device_;
    ALCcontext* context_;
    std::string deviceName_;
    std::unordered_map<ObjectId, Buffer> buffers_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace Engine::Platform
