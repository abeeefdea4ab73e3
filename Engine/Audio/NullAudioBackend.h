#pragma once
#include <unordered_map>
#include <vector>

#include "Engine/Audio/AudioBackend.h"

namespace Engine {

// Plays nothing but keeps each voice's place in its clip, advanced by the frame delta times the
// pitch, so voices end when their clip would have: the backend for machines without a device and
// for deterministic headless runs.
class NullAudioBackend : public AudioBackend {
public:
    std::string_view GetName() const override { return "Null"; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    VoiceState GetState(VoiceId voice) const override;
    void Update(double unscaledDelta) override;

    // Seconds into the clip; 0 for an unknown voice.
    double GetPosition(VoiceId voice) const;
    std::size_t GetVoiceCount() const { return voices_.size(); }

protected:
    // A non-looping voice reached the end of its clip this frame.
    virtual void OnFinished(VoiceId) {}

private:
    struct Voice {
        VoiceState state = VoiceState::Stopped;
        VoiceParams params;
        double length = 0.0;
        double position = 0.0;
    };
    Voice* Find(VoiceId voice);

    std::unordered_map<VoiceId, Voice> voices_;
    // Voices that ended in this update; kept so that an update allocates nothing.
    std::vector<VoiceId> finished_;
    VoiceId next_ = 1;
};

}  // namespace Engine
