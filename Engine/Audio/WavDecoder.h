#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "Engine/Audio/DecodedAudio.h"

namespace Engine {

class WavDecoder {
public:
    static bool IsWav(std::span<const std::uint8_t> bytes);
    // RIFF/WAVE with PCM integer (8, 16, 24, 32 bits) or float (32, 64 bits) samples, mono or
    // stereo, also in the extensible format. False with `error` set on anything else.
    static bool Decode(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error);
};

}  // namespace Engine
