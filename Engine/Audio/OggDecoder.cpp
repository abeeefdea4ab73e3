/*
 * Turns an Ogg Vorbis file held in memory into interleaved 16-bit samples through stb_vorbis.
 * Decode checks the signature and the size, has the library decode the whole stream in one call,
 * and copies the result. The output is written only after the checks have passed, so a rejected
 * file leaves it as it was.
 */
#include "Engine/Audio/OggDecoder.h"

#include <climits>
#include <cstdlib>
#include <cstring>

// The implementation is in the stb library; only the declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Engine {

bool OggDecoder::IsOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool OggDecoder::Decode(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error) {
    if (!IsOgg(bytes)) {
        error = "not an Ogg file";
        return false;
    }
    // The library takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "file too large";
        return false;
    }
    int channels = 0;
    int rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &samples);
    if (frames < 0 || samples == nullptr) {
        // The library allocates the buffer with malloc and leaves it to the caller, so each return
        // from here on frees it first.
        std::free(samples);
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    if (channels != 1 && channels != 2) {
        std::free(samples);
        error = std::to_string(channels) + " channels; only mono and stereo are supported";
        return false;
    }
    // Frames count samples per channel: 1000 stereo frames are 2000 values.
    out.samples.assign(samples, samples + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::free(samples);
    out.channels = channels;
    out.sampleRate = rate;
    return true;
}

}  // namespace Engine
