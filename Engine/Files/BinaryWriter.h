#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

// Builds a little-endian byte record; the counterpart of BinaryReader.
class BinaryWriter {
public:
    void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
    void WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }
    void WriteInt32(std::int32_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteInt64(std::int64_t value);
    // Throws std::invalid_argument for text that is not valid UTF-8 or is longer than an int32.
    void WriteString(std::string_view utf8);
    // Throws std::invalid_argument for a negative value.
    void Write7BitEncodedInt(std::int32_t value);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace Engine
