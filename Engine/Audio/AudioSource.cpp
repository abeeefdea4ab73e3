/*
 * Plays a clip on one backend voice, created on the first Play and kept until destruction. Volume,
 * pitch and loop are held here and sent to the voice when there is one, so they can be set before
 * playing. The voice id counts only while the stored generation matches the engine's.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>

#include "Engine/Audio/AudioEngine.h"
#include "Engine/Core/Runtime.h"

namespace Engine {
namespace {

// With create false an engine that does not exist is not brought up, so destroying or stopping a
// silent source has no such side effect.
AudioEngine* FindEngine(bool create) {
    Runtime* runtime = Runtime::TryCurrent();
    if (runtime == nullptr) return nullptr;
    return create ? &runtime->GetService<AudioEngine>() : runtime->FindService<AudioEngine>();
}

}  // namespace

AudioSource::~AudioSource() { ReleaseVoice(); }

// Returns 0 for no voice. An id from generation 1 is dropped without DestroyVoice once the engine
// is at 2, since it belonged to the replaced backend.
VoiceId AudioSource::Voice(bool create) {
    AudioEngine* engine = FindEngine(create);
    if (engine == nullptr) return 0;
    if (voice_ != 0 && generation_ == engine->GetGeneration()) return voice_;
    voice_ = 0;
    if (!create) return 0;
    voice_ = engine->GetBackend().CreateVoice();
    generation_ = engine->GetGeneration();
    engine->GetBackend().SetParams(voice_, params_);
    return voice_;
}

VoiceState AudioSource::State() const {
    AudioEngine* engine = FindEngine(false);
    if (engine == nullptr || voice_ == 0 || generation_ != engine->GetGeneration()) return VoiceState::Stopped;
    return engine->GetBackend().GetState(voice_);
}

void AudioSource::ReleaseVoice() {
    AudioEngine* engine = FindEngine(false);
    if (engine != nullptr && voice_ != 0 && generation_ == engine->GetGeneration()) {
        engine->GetBackend().DestroyVoice(voice_);
    }
    voice_ = 0;
}

void AudioSource::PushParams() {
    // A nonzero voice implies an engine, so the second lookup needs no null test.
    if (VoiceId v = Voice(false)) FindEngine(false)->GetBackend().SetParams(v, params_);
}

void AudioSource::SetVolume(float volume) {
    params_.volume = std::max(volume, 0.0f);
    PushParams();
}

void AudioSource::SetPitch(float pitch) {
    params_.pitch = std::max(pitch, 0.0f);
    PushParams();
}

void AudioSource::SetLoop(bool loop) {
    params_.loop = loop;
    PushParams();
}

void AudioSource::Play() {
    if (!clip_) return;
    const VoiceId v = Voice(true);
    if (v == 0) return;
    AudioBackend& backend = FindEngine(false)->GetBackend();
    // Resumes only if the paused clip is still the assigned one; after a clip change the new one
    // starts from the beginning.
    if (backend.GetState(v) == VoiceState::Paused && startedClip_ == clip_->GetId()) {
        backend.SetParams(v, params_);
        backend.Resume(v);
        return;
    }
    // Play on a voice already playing restarts it.
    backend.Stop(v);
    backend.Start(v, *clip_, params_);
    startedClip_ = clip_->GetId();
}

void AudioSource::Stop() {
    if (VoiceId v = Voice(false)) FindEngine(false)->GetBackend().Stop(v);
}

void AudioSource::Pause() {
    if (VoiceId v = Voice(false)) FindEngine(false)->GetBackend().Pause(v);
}

void AudioSource::UnPause() {
    if (VoiceId v = Voice(false)) FindEngine(false)->GetBackend().Resume(v);
}

void AudioSource::OnEnable() {
    if (playOnCreate_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

}  // namespace Engine
