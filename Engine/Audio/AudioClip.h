#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

// A decoded sound: interleaved 16-bit samples, one or two channels, a sample rate.
class AudioClip : public Object {
public:
    // Throws std::invalid_argument unless channels is 1 or 2, the rate is positive and the samples
    // are a whole number of frames.
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    // Decodes WAV (PCM 8/16/24/32-bit, 32/64-bit float) or Ogg Vorbis, recognised by content.
    // Null with `error` set when the bytes are neither or are malformed.
    static std::unique_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes, std::string& error);
    // Reads and decodes a file; the clip is named after the file's stem. Errors name the file.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& path, std::string& error);

    const std::vector<std::int16_t>& GetSamples() const { return samples_; }
    int GetChannels() const { return channels_; }
    int GetSampleRate() const { return sampleRate_; }
    std::size_t GetFrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds at pitch 1.
    double GetLength() const { return static_cast<double>(GetFrameCount()) / sampleRate_; }

private:
    std::vector<std::int16_t> samples_;
    int channels_;
    int sampleRate_;
};

}  // namespace Engine
