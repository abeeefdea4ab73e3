/*
 * Adds an event log to the null backend's simulation. The overrides let the base class change the
 * voice, then Record copies the clip name and parameters from current_, which Start fills and
 * SetParams updates. Stop, Pause and Resume ask for the state first, so a call that changes
 * nothing leaves no event.
 */
#include "Engine/Audio/RecordingAudioBackend.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Time.h"

namespace Engine {

const char* ToString(RecordingAudioBackend::Kind kind) {
    switch (kind) {
        case RecordingAudioBackend::Kind::Start: return "Start";
        case RecordingAudioBackend::Kind::Stop: return "Stop";
        case RecordingAudioBackend::Kind::Pause: return "Pause";
        case RecordingAudioBackend::Kind::Resume: return "Resume";
        case RecordingAudioBackend::Kind::Finish: return "Finish";
    }
    return "?";
}

void RecordingAudioBackend::Record(Kind kind, VoiceId voice) {
    // The event takes copies, so later parameter changes do not alter what is already recorded.
    const Current& c = current_[voice];
    events_.push_back({kind, voice, c.clip, c.params, Time::State().unscaledTime, Time::State().frameCount});
}

void RecordingAudioBackend::DestroyVoice(VoiceId voice) {
    NullAudioBackend::DestroyVoice(voice);
    current_.erase(voice);
}

void RecordingAudioBackend::Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    NullAudioBackend::Start(voice, clip, params);
    // Must come before Record, which reads the name and parameters from this entry.
    current_[voice] = {clip.GetName(), params};
    Record(Kind::Start, voice);
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    // Asked before the base call, after which the state would be Stopped in any case. An unknown
    // voice also reads as Stopped and is not recorded.
    if (GetState(voice) == VoiceState::Stopped) return;
    NullAudioBackend::Stop(voice);
    Record(Kind::Stop, voice);
}

void RecordingAudioBackend::Pause(VoiceId voice) {
    if (GetState(voice) != VoiceState::Playing) return;
    NullAudioBackend::Pause(voice);
    Record(Kind::Pause, voice);
}

void RecordingAudioBackend::Resume(VoiceId voice) {
    if (GetState(voice) != VoiceState::Paused) return;
    NullAudioBackend::Resume(voice);
    Record(Kind::Resume, voice);
}

void RecordingAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    NullAudioBackend::SetParams(voice, params);
    // Adds no event of its own; a Pause after a volume change carries the new volume.
    current_[voice].params = params;
}

// Called from the base class's Update once the voice is already Stopped, so a Stop that follows
// adds no second event.
void RecordingAudioBackend::OnFinished(VoiceId voice) { Record(Kind::Finish, voice); }

std::vector<RecordingAudioBackend::Event> RecordingAudioBackend::GetEvents(Kind kind) const {
    std::vector<Event> out;
    for (const Event& e : events_) {
        if (e.kind == kind) out.push_back(e);
    }
    return out;
}

}  // namespace Engine
