/*
 * Turns encoded sound bytes into clips. Load reads the file and passes the bytes to Decode, which
 * picks a decoder by content, not by file extension, and hands the samples to the constructor.
 * Failures there come back as null with an error text, while the constructor throws.
 */
#include "Engine/Audio/AudioClip.h"

#include <stdexcept>

#include "Engine/Audio/OggDecoder.h"
#include "Engine/Audio/WavDecoder.h"
#include "Engine/Files/BinaryFile.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : Object(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
    // Must precede the remainder below, which would divide by zero for 0 channels. Five samples in
    // stereo leave a remainder of 1 and are refused.
    if (channels != 1 && channels != 2) throw std::invalid_argument("an audio clip has one or two channels");
    if (sampleRate <= 0) throw std::invalid_argument("an audio clip needs a positive sample rate");
    if (samples_.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("an audio clip's samples must be whole frames");
    }
}

std::unique_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes, std::string& error) {
    DecodedAudio audio;
    bool ok = false;
    if (WavDecoder::IsWav(bytes)) {
        ok = WavDecoder::Decode(bytes, audio, error);
    } else if (OggDecoder::IsOgg(bytes)) {
        ok = OggDecoder::Decode(bytes, audio, error);
    } else {
        error = "neither a WAV nor an Ogg file";
    }
    if (!ok) return nullptr;
    return std::make_unique<AudioClip>(std::move(name), std::move(audio.samples), audio.channels, audio.sampleRate);
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string& error) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = BinaryFile::ReadAll(path);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    // ReadAll has two ways to fail: an exception, handled above, and an empty result for a missing
    // file.
    if (!bytes) {
        error = "'" + path.string() + "': no such file";
        return nullptr;
    }
    auto clip = Decode(path.stem().string(), *bytes, error);
    // Decode knows only bytes, so the path is added here.
    if (!clip) error = "'" + path.string() + "': " + error;
    return clip;
}

}  // namespace Engine
