#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "Engine/Files/BinaryFormatError.h"

namespace Engine {

// Reads little-endian values from a byte span it does not own. Every read is bounds-checked and
// throws BinaryFormatError naming the offset; nothing is ever allocated beyond the input's size,
// so a corrupt length can never cause a huge allocation.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t ReadByte();
    // Exactly 0 or 1; anything else is a format error.
    bool ReadBool();
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::int64_t ReadInt64();
    // UTF-8 byte count as a 7-bit variable-length integer (low bits first), then the bytes.
    std::string ReadString();
    // An int32 element count, checked against the bytes left: each element takes at least
    // minBytesPerElement bytes, so a count the input cannot hold is an error before any reserve.
    std::size_t ReadCount(std::size_t minBytesPerElement);
    // The 7-bit variable-length non-negative int32 used as string length prefix.
    std::int32_t Read7BitEncodedInt();

    // The next `count` bytes, without copying.
    std::span<const std::uint8_t> ReadBytes(std::size_t count);
    void Skip(std::size_t count) { Take(count, "skipped bytes"); }

    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ == bytes_.size(); }

private:
    const std::uint8_t* Take(std::size_t count, const char* what);

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace Engine
