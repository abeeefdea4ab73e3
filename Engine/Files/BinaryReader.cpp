/*
 * Decodes a byte span from front to back. Every read goes through Take, which checks the length
 * before moving the position, so a truncated read throws without consuming the missing value.
 * Integers are assembled with shifts and so depend on neither the host's byte order nor alignment.
 * ReadBytes returns a view into the caller's buffer, which must outlive it.
 */
#include "Engine/Files/BinaryReader.h"

#include "Engine/Files/Utf8.h"

namespace Engine {

const std::uint8_t* BinaryReader::Take(std::size_t count, const char* what) {
    // Compared with what is left rather than added to position_, since a huge count could wrap the
    // sum around and pass.
    if (count > Remaining()) {
        throw BinaryFormatError("truncated input: " + std::string(what) + " needs " + std::to_string(count) +
                                " bytes at offset " + std::to_string(position_) + ", only " +
                                std::to_string(Remaining()) + " left");
    }
    const std::uint8_t* p = bytes_.data() + position_;
    position_ += count;
    return p;
}

std::uint8_t BinaryReader::ReadByte() { return *Take(1, "a byte"); }

bool BinaryReader::ReadBool() {
    // Taken before the read moves the position, so the error names where the flag starts.
    const std::size_t at = position_;
    const std::uint8_t b = *Take(1, "a flag");
    if (b > 1) {
        throw BinaryFormatError("bad flag at offset " + std::to_string(at) + ": " + std::to_string(b) + " is not 0 or 1");
    }
    return b == 1;
}

std::uint16_t BinaryReader::ReadUInt16() {
    const std::uint8_t* p = Take(2, "an int16");
    // Low byte first: 0x34 0x12 gives 0x1234.
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::span<const std::uint8_t> BinaryReader::ReadBytes(std::size_t count) { return {Take(count, "a block"), count}; }

std::uint32_t BinaryReader::ReadUInt32() {
    const std::uint8_t* p = Take(4, "an int32");
    // Each byte is widened to unsigned before shifting; as a plain int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::int32_t BinaryReader::ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }

std::int64_t BinaryReader::ReadInt64() {
    const std::uint8_t* p = Take(8, "an int64");
    std::uint64_t v = 0;
    // Goes from the last byte down, so p[0] ends up lowest.
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return static_cast<std::int64_t>(v);
}

std::int32_t BinaryReader::Read7BitEncodedInt() {
    const std::size_t at = position_;
    std::uint32_t value = 0;
    // At most five bytes; the fifth may only carry the top four bits of a non-negative int32.
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t b = *Take(1, "a length");
        // Four bytes have supplied 28 bits, which leaves three for a non-negative int32. The test
        // also refuses a continuation bit here, as 0x80 is above 0x07.
        if (shift == 28 && b > 0x07) {
            throw BinaryFormatError("bad length at offset " + std::to_string(at) + ": more than 31 bits");
        }
        // Seven bits per byte, lowest group first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        value |= std::uint32_t(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return static_cast<std::int32_t>(value);
    }
    throw BinaryFormatError("bad length at offset " + std::to_string(at) + ": more than 31 bits");
}

std::string BinaryReader::ReadString() {
    const std::size_t at = position_;
    // The decoded length is never negative, so the cast cannot make it huge. Take then checks it
    // before the string is allocated.
    const auto length = static_cast<std::size_t>(Read7BitEncodedInt());
    const std::uint8_t* p = Take(length, "a string");
    std::string s(reinterpret_cast<const char*>(p), length);
    if (!Utf8::IsValid(s)) throw BinaryFormatError("string at offset " + std::to_string(at) + " is not valid UTF-8");
    return s;
}

std::size_t BinaryReader::ReadCount(std::size_t minBytesPerElement) {
    const std::size_t at = position_;
    const std::int32_t count = ReadInt32();
    if (count < 0) throw BinaryFormatError("negative count " + std::to_string(count) + " at offset " + std::to_string(at));
    const auto n = static_cast<std::size_t>(count);
    // Dividing avoids an overflow in n * minBytesPerElement. With 10 bytes left and 4 per element,
    // a count of 2 passes and 3 throws. A minimum of 0 skips the check, leaving the caller to
    // bound the count.
    if (minBytesPerElement > 0 && n > Remaining() / minBytesPerElement) {
        throw BinaryFormatError("count " + std::to_string(count) + " at offset " + std::to_string(at) +
                                " does not fit in the " + std::to_string(Remaining()) + " bytes left");
    }
    return n;
}

}  // namespace Engine
