#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Engine/Input/InputScript.h"

namespace Engine {

// A recorded run: the input events of every frame with what the run needs to play the same way
// again (the program version, the seed, the fixed step and the hash of the content it ran on).
//
// File (little-endian): "LREC", format byte 1, program version (7-bit length + UTF-8), seed
// (int64), fixed step (IEEE double bits, int64), content hash (int64), screen flag + width and
// height (float bits, uint32 each), frame count (uint32, at most 2^21), then the frames that hold something:
// a count (int32), and for each its frame index (uint32, rising, below the frame count), focus
// (0 none, 1 lost, 2 regained) and its events: a count (int32), then type (byte), finger (int32)
// and x, y (float bits, uint32 each).
struct InputRecording {
    static constexpr std::uint8_t kFormat = 1;

    std::string programVersion;
    std::uint64_t seed = 0;
    double fixedStep = 1.0 / 60.0;
    std::uint64_t contentHash = 0;
    InputScript script;

    std::vector<std::uint8_t> Encode() const;
    // Throws BinaryFormatError naming the offset of the first thing that is wrong.
    static InputRecording Decode(std::span<const std::uint8_t> bytes);
};

// Reads and decodes a recording; on failure returns nothing and sets `error` (with the offset
// for a malformed file).
std::optional<InputRecording> LoadInputRecording(const std::string& path, std::string& error);
bool SaveInputRecording(const InputRecording& recording, const std::string& path, std::string& error);

}  // namespace Engine
