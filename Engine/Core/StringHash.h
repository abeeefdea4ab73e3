#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

// Hashes that give the same value in every run, on every machine: saved data may hold them (ids of
// reminders scheduled in one run and cancelled in the next).
class StringHash {
public:
    // 32-bit FNV-1a over the bytes of the UTF-8 text.
    static constexpr std::uint32_t Fnv1a32(std::string_view utf8) {
        std::uint32_t hash = 2166136261u;
        for (const char c : utf8) {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 16777619u;
        }
        return hash;
    }
    // The same bits as a signed 32-bit value.
    static constexpr std::int32_t Fnv1a32Signed(std::string_view utf8) { return static_cast<std::int32_t>(Fnv1a32(utf8)); }
};

}  // namespace Engine
