/*
 * Appends values to a growing byte vector in the layout BinaryReader decodes: fixed-width integers
 * low byte first, and strings as a 7-bit encoded byte count followed by the bytes. A string is
 * checked in full before anything is appended, so a refused one leaves the record unchanged.
 */
#include "Engine/Files/BinaryWriter.h"

#include <limits>
#include <stdexcept>

#include "Engine/Files/Utf8.h"

namespace Engine {

void BinaryWriter::WriteUInt32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void BinaryWriter::WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }

void BinaryWriter::WriteInt64(std::int64_t value) {
    const auto v = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void BinaryWriter::Write7BitEncodedInt(std::int32_t value) {
    if (value < 0) throw std::invalid_argument("a 7-bit encoded length cannot be negative");
    auto v = static_cast<std::uint32_t>(value);
    while (v >= 0x80) {
        // The set top bit says that more bytes follow, and the cast keeps only the low eight bits.
        // 300 goes out as 0xAC, then 0x02.
        bytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(v));
}

void BinaryWriter::WriteString(std::string_view utf8) {
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::invalid_argument("string too long for a binary record");
    }
    if (!Utf8::IsValid(utf8)) throw std::invalid_argument("string is not valid UTF-8");
    Write7BitEncodedInt(static_cast<std::int32_t>(utf8.size()));
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
}

}  // namespace Engine
