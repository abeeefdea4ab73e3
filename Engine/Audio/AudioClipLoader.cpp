// Audio files in the resources folder load as AudioClip assets.
#include <memory>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Files/BinaryFile.h"

namespace Engine {
namespace {

// Decodes directly instead of through AudioClip::Load, so that failures are reported to the load
// context in its own wording. Each failure returns null after one report.
std::shared_ptr<Object> LoadAudio(const std::filesystem::path& file, LoadContext& ctx) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        // A thrown read error leaves bytes empty and so ends in the same report as a missing file.
        bytes = BinaryFile::ReadAll(file);
    } catch (const std::exception&) {
    }
    if (!bytes) {
        ctx.Error("", "cannot be read");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<AudioClip> clip = AudioClip::Decode(file.stem().string(), *bytes, error);
    if (!clip) {
        ctx.Error("", "is not a readable sound (" + error + ")");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(std::move(clip));
}

// The value itself does not matter: initialising it at program start is what registers the loader
// for both extensions. One function serves both because Decode goes by content.
const bool kAudioLoaders = [] {
    AssetDatabase::RegisterLoader(".wav", &LoadAudio);
    AssetDatabase::RegisterLoader(".ogg", &LoadAudio);
    return true;
}();

}  // namespace
}  // namespace Engine

ENGINE_CONTENT_TYPE(Engine::AudioClip) { type.Base<Engine::Object>(); }

// These strings are the names content uses, so renaming one breaks existing data. Values go
// through the setters and get their limits: a volume of -1 becomes 0.
ENGINE_CONTENT_TYPE(Engine::AudioSource) {
    type.Base<Engine::Component>()
        .Property("clip", &Engine::AudioSource::GetClip, &Engine::AudioSource::SetClip)
        .Property("volume", &Engine::AudioSource::GetVolume, &Engine::AudioSource::SetVolume)
        .Property("pitch", &Engine::AudioSource::GetPitch, &Engine::AudioSource::SetPitch)
        .Property("loop", &Engine::AudioSource::GetLoop, &Engine::AudioSource::SetLoop)
        .Property("playOnCreate", &Engine::AudioSource::GetPlayOnCreate, &Engine::AudioSource::SetPlayOnCreate)
        .Method("Play", &Engine::AudioSource::Play)
        .Method("Stop", &Engine::AudioSource::Stop)
        .Method("Pause", &Engine::AudioSource::Pause)
        .Method("UnPause", &Engine::AudioSource::UnPause);
}
