/*
 * Plays clips through OpenAL, mapping each voice id to a source and each clip id to a buffer that
 * several voices can share. Create opens the device and makes its context current, or falls back
 * to a NullAudioBackend. Start attaches a clip's buffer, uploading it on first use, and notes the
 * clip id in the voice. Update compares those notes with the clips that are gone to decide which
 * buffers can be deleted. A voice with source 0 stays in the map but is silent, and playback calls
 * on it do nothing.
 */
#include "Engine/Platform/Audio/OpenALAudioBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Log.h"

namespace Engine::Platform {
namespace {

// alGetError clears the error it returns, so a check covers every AL call since the previous
// check, not just the last one.
void LogAlError(const char* what) {
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        const ALchar* text = alGetString(error);
        Log::Error(std::string("OpenAL: ") + what + " failed: " + (text ? text : std::to_string(error)));
    }
}

// The audio libraries write their own lines to stderr while they look for a device (ALSA's
// configuration errors, OpenAL's "AL lib: (EE)", runtime-folder complaints); the game says in one
// line whether sound is on. Their chatter is silenced for the time of the search, unless the
// player asked for debug lines.
class QuietStderr {
public:
    // Works on the file descriptor, not the stdio stream, because the libraries write to it from C
    // code. The redirection holds for the whole process, other threads included, until the
    // destructor runs.
    QuietStderr() {
        if (Log::GetStderrLevel() <= LogLevel::Debug) return;
        // The last 0 means "do not overwrite": a level already set in the environment wins.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        std::fflush(stderr);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // saved_ stays -1 when /dev/null cannot be opened or dup fails; stderr is then left alone
        // and the destructor has nothing to restore.
        saved_ = sink >= 0 ? dup(STDERR_FILENO) : -1;
        if (saved_ >= 0) dup2(sink, STDERR_FILENO);
        if (sink >= 0) close(sink);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        // Text still buffered from the quiet time must go to /dev/null before the real stderr is
        // back.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenALAudioBackend::Create(const char* deviceName) {
    ALCdevice* device = nullptr;
    {
        // The inner scope ends the redirection before the warning below is logged.
        QuietStderr quiet;
        device = alcOpenDevice(deviceName);
    }
    if (device == nullptr) {
        Log::Warning(std::string("No audio device (") + (deviceName ? "cannot open '" + std::string(deviceName) + "'" : "none found") +
                     "); sound is off");
        return std::make_unique<NullAudioBackend>();
    }
    ALCcontext* context = nullptr;
    bool current = false;
    {
        QuietStderr quiet;
        context = alcCreateContext(device, nullptr);
        current = context != nullptr && alcMakeContextCurrent(context) == ALC_TRUE;
    }
    // A context can exist and still fail to become current. It has to be destroyed before the
    // device, since alcCloseDevice refuses a device that still has contexts.
    if (!current) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("No audio device (no context); sound is off");
        return std::make_unique<NullAudioBackend>();
    }
    return std::unique_ptr<AudioBackend>(new OpenALAudioBackend(device, context));
}

OpenALAudioBackend::OpenALAudioBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";
    // Drops any pending error so that the first real check does not report it.
    alGetError();
}

// The order matters: a buffer attached to a source cannot be deleted, so sources go first. Both
// need the context current, and the context must be released and destroyed before its device is
// closed.
OpenALAudioBackend::~OpenALAudioBackend() {
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Returns 0 both for an unknown id and for a voice that got no source, so callers need a single
// test.
ALuint OpenALAudioBackend::SourceOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.source;
}

VoiceId OpenALAudioBackend::CreateVoice() {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // Out of hardware sources: the voice exists but stays silent.
        Log::Error("OpenAL: no more audio sources; this one stays silent");
        source = 0;
    } else {
        // Sounds are not positioned: every source sits on the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    // Ids count up from 1 and are not handed out again after DestroyVoice, so a stale id finds no
    // voice.
    const VoiceId id = next_++;
    voices_[id] = Voice{source, 0};
    return id;
}

void OpenALAudioBackend::DestroyVoice(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.source != 0) {
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
    }
    voices_.erase(it);
}

ALuint OpenALAudioBackend::BufferFor(const AudioClip& clip) {
    auto it = buffers_.find(clip.GetId());
    if (it != buffers_.end()) return it->second.id;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = clip.GetSamples();
    // The size is in bytes: 2000 samples of 16 bits make 4000. Any channel count other than 1 is
    // uploaded as stereo.
    alBufferData(buffer, clip.GetChannels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip.GetSampleRate());
    LogAlError("uploading a clip");
    // Update tests this Ref to learn that the clip is gone; the cast is needed because Ref takes a
    // non-const pointer.
    buffers_[clip.GetId()] = Buffer{buffer, Ref<AudioClip>(const_cast<AudioClip*>(&clip))};
    return buffer;
}

void OpenALAudioBackend::Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.source == 0) return;
    const ALuint source = it->second.source;
    // OpenAL rejects a new AL_BUFFER on a playing or paused source, so it is stopped first.
    alSourceStop(source);
    SetParams(voice, params);
    // An empty clip detaches the old buffer, so nothing plays and Update is free to delete that
    // buffer later.
    if (clip.GetFrameCount() == 0) {
        alSourcei(source, AL_BUFFER, 0);
        it->second.clip = 0;
        return;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    it->second.clip = clip.GetId();
    alSourcePlay(source);
    LogAlError("starting a clip");
}

void OpenALAudioBackend::Stop(VoiceId voice) {
    if (ALuint s = SourceOf(voice)) alSourceStop(s);
}

void OpenALAudioBackend::Pause(VoiceId voice) {
    if (GetState(voice) == VoiceState::Playing) alSourcePause(SourceOf(voice));
}

void OpenALAudioBackend::Resume(VoiceId voice) {
    // The test matters: alSourcePlay would rewind a playing source and restart a stopped one from
    // the beginning.
    if (GetState(voice) == VoiceState::Paused) alSourcePlay(SourceOf(voice));
}

void OpenALAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    const ALuint s = SourceOf(voice);
    if (s == 0) return;
    alSourcef(s, AL_GAIN, params.volume);
    alSourcef(s, AL_PITCH, params.pitch);
    alSourcei(s, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    LogAlError("setting source parameters");
}

VoiceParams OpenALAudioBackend::ReadBackParams(VoiceId voice) const {
    // An unknown or silent voice yields the default VoiceParams.
    VoiceParams p;
    if (ALuint s = SourceOf(voice)) {
        ALint loop = 0;
        alGetSourcef(s, AL_GAIN, &p.volume);
        alGetSourcef(s, AL_PITCH, &p.pitch);
        alGetSourcei(s, AL_LOOPING, &loop);
        p.loop = loop == AL_TRUE;
    }
    return p;
}

VoiceState OpenALAudioBackend::GetState(VoiceId voice) const {
    const ALuint s = SourceOf(voice);
    if (s == 0) return VoiceState::Stopped;
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    // Also covers AL_INITIAL, the state of a source that has never played.
    return VoiceState::Stopped;
}

void OpenALAudioBackend::Update(double) {
    // Free the buffers of clips that are gone, once no voice is still playing them.
    std::vector<ObjectId> dead;
    for (auto& [id, b] : buffers_) {
        // Ids are collected first because erasing from buffers_ inside this loop would invalidate
        // its iterator.
        if (!b.clip) dead.push_back(id);
    }
    for (ObjectId id : dead) {
        bool inUse = false;
        for (auto& [vid, v] : voices_) {
            if (v.clip != id) continue;
            // A stopped source still holds its buffer, and OpenAL refuses to delete an attached
            // one, so it is detached here.
            if (GetState(vid) == VoiceState::Stopped) {
                alSourcei(v.source, AL_BUFFER, 0);
                v.clip = 0;
            } else {
                // A playing or paused voice keeps the buffer alive; the next Update tries again.
                inUse = true;
            }
        }
        if (inUse) continue;
        alDeleteBuffers(1, &buffers_[id].id);
        buffers_.erase(id);
    }
}

}  // namespace Engine::Platform
