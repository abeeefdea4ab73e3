#pragma once
#include <cstdint>
#include <memory>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"

namespace Engine {

// Plays one clip at a time on the runtime's AudioEngine.
// - Play starts the clip from its beginning, or resumes it when paused with the same clip.
// - IsPlaying is false while paused and once a non-looping clip has ended.
// - With PlayOnCreate (on for a new source) the clip plays whenever the source is enabled.
// - Disabling the source stops it.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    // The source shares the clip, as any holder of an asset does.
    const std::shared_ptr<AudioClip>& GetClip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float GetVolume() const { return params_.volume; }
    // At least 0. Values above 1 are kept as set; what is heard is capped at the clip's own level.
    void SetVolume(float volume);
    float GetPitch() const { return params_.pitch; }
    // 1 is the clip's own speed; clamped to at least 0.
    void SetPitch(float pitch);
    bool GetLoop() const { return params_.loop; }
    void SetLoop(bool loop);
    bool GetPlayOnCreate() const { return playOnCreate_; }
    void SetPlayOnCreate(bool play) { playOnCreate_ = play; }

    // Without a clip, Play does nothing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return State() == VoiceState::Playing; }
    bool IsPaused() const { return State() == VoiceState::Paused; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The voice on the current backend, created on demand; 0 when there is no audio engine.
    VoiceId Voice(bool create);
    VoiceState State() const;
    void PushParams();
    void ReleaseVoice();

    std::shared_ptr<AudioClip> clip_;
    ObjectId startedClip_ = 0;  // the clip the voice was last started with
    VoiceParams params_;
    bool playOnCreate_ = true;
    VoiceId voice_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace Engine
