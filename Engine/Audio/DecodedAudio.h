#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

// What the decoders produce: interleaved 16-bit samples.
struct DecodedAudio {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int sampleRate = 0;
};

}  // namespace Engine
