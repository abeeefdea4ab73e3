#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/NullAudioBackend.h"

namespace Engine {

// A NullAudioBackend that writes down what happened to each voice: what played, when, at which
// volume and pitch. Tests and the autoplay bot read the record.
class RecordingAudioBackend final : public NullAudioBackend {
public:
    enum class Kind { Start, Stop, Pause, Resume, Finish };

    struct Event {
        Kind kind;
        VoiceId voice;
        std::string clip;  // the clip name the voice was started with
        VoiceParams params;
        double time;  // unscaled seconds of the current runtime
        std::uint64_t frame;
    };

    std::string_view GetName() const override { return "Recording"; }

    void DestroyVoice(VoiceId voice) override;
    void Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;

    const std::vector<Event>& GetEvents() const { return events_; }
    // Only the events of one kind.
    std::vector<Event> GetEvents(Kind kind) const;
    void ClearEvents() { events_.clear(); }

private:
    void OnFinished(VoiceId voice) override;
    void Record(Kind kind, VoiceId voice);

    struct Current {
        std::string clip;
        VoiceParams params;
    };
    std::unordered_map<VoiceId, Current> current_;
    std::vector<Event> events_;
};

const char* ToString(RecordingAudioBackend::Kind kind);

}  // namespace Engine
