#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "Engine/Audio/DecodedAudio.h"

namespace Engine {

class OggDecoder {
public:
    static bool IsOgg(std::span<const std::uint8_t> bytes);
    // Ogg Vorbis, mono or stereo. False with `error` set otherwise.
    static bool Decode(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error);
};

}  // namespace Engine
