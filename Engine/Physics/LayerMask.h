/*
 * Packs a set of layers into 32 bits, all selected by default, and lists the ways a query can
 * treat triggers.
 */
#pragma once
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace Engine {

// Bit i selects layer i (0-31).
struct LayerMask {
    std::uint32_t value = 0xFFFFFFFFu;

    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    constexpr LayerMask() = default;
    // Takes bits, not a layer number: 3 selects layers 0 and 1, while Of({3}) gives 8.
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}
    static LayerMask Of(std::initializer_list<int> layers) {
        std::uint32_t bits = 0;
        for (int l : layers) {
            if (l < 0 || l > 31) throw std::out_of_range("layer must be 0-31");
            bits |= 1u << l;
        }
        return LayerMask(bits);
    }
    // The range test comes first because shifting by a negative amount or by 32 is undefined.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0; }
};

enum class TriggerQuery { UseGlobal, Ignore, Collide };

}  // namespace Engine
