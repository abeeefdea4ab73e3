/*
 * Simulates voices without producing any sound. Start stores the clip's length and the parameters
 * in a map entry, Update moves the position forward, and a voice that reaches its end is stopped
 * and then reported through OnFinished. An id that is not in the map is tolerated: commands do
 * nothing, and queries answer Stopped or 0.
 */
#include "Engine/Audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId NullAudioBackend::CreateVoice() {
    // Ids count up and are not handed out again, so the id of a destroyed voice finds nothing
    // rather than a newer voice.
    const VoiceId id = next_++;
    voices_.emplace(id, Voice{});
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    // Replaces the whole entry, so a voice that is playing or paused starts over at 0 with the new
    // clip's length.
    if (Voice* v = Find(voice)) *v = Voice{VoiceState::Playing, params, clip.GetLength(), 0.0};
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->state = VoiceState::Stopped;
        v->position = 0.0;
    }
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Find(voice); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = Find(voice); v && v->state == VoiceState::Paused) v->state = VoiceState::Playing;
}

void NullAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    if (Voice* v = Find(voice)) v->params = params;
}

VoiceState NullAudioBackend::GetState(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? VoiceState::Stopped : it->second.state;
}

double NullAudioBackend::GetPosition(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void NullAudioBackend::Update(double unscaledDelta) {
    std::vector<VoiceId>& finished = finished_;
    finished.clear();
    for (auto& [id, v] : voices_) {
        if (v.state != VoiceState::Playing) continue;
        // At pitch 2 a delta of 0.5 advances the voice by 1 second. A negative pitch counts as 0:
        // the voice holds its place and stays Playing.
        v.position += unscaledDelta * std::max(0.0f, v.params.pitch);
        if (v.position < v.length) continue;
        if (v.params.loop && v.length > 0.0) {
            // Keeps the overshoot, even over several loops: with a length of 2, position 4.5
            // becomes 0.5. A looping clip of length 0 ends instead, as fmod by 0 gives NaN.
            v.position = std::fmod(v.position, v.length);
        } else {
            v.state = VoiceState::Stopped;
            v.position = 0.0;
            // Only collected here: a listener that creates or destroys voices would change the map
            // while it is being walked.
            finished.push_back(id);
        }
    }
    // In voice order, so records do not depend on the map's layout.
    std::sort(finished.begin(), finished.end());
    // By index: the list is the backend's own, and a listener may call back into it.
    for (std::size_t i = 0; i < finished.size(); ++i) OnFinished(finished[i]);
}

}  // namespace Engine
