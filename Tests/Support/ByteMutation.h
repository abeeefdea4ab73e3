#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace TestSupport {

// One to four random edits of a file's bytes (a byte set, a bit flipped, a byte inserted or
// removed): the seeded mutations the readers' fuzz tests play without a fuzzing engine.
inline void MutateBytes(std::vector<std::uint8_t>& b, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = b.empty() ? 0 : random() % b.size();
        switch (random() % 4) {
            case 0: if (!b.empty()) b[at] = static_cast<std::uint8_t>(random()); break;
            case 1: if (!b.empty()) b[at] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
            case 2: b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random())); break;
            case 3: if (!b.empty()) b.erase(b.begin() + static_cast<std::ptrdiff_t>(at)); break;
        }
    }
}

}  // namespace TestSupport
