#pragma once
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

// A 64-bit FNV-1a hash built up piece by piece, the same on every machine: integers go in as
// little-endian bytes, strings with their length, floats quantised to a step first, so values
// that differ below the step (or only in the sign of zero) hash the same.
class HashBuilder {
public:
    HashBuilder& AddBytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ull;
        }
        return *this;
    }
    HashBuilder& AddUInt64(std::uint64_t v) {
        unsigned char b[8];
        for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
        return AddBytes(b, sizeof b);
    }
    HashBuilder& AddInt64(std::int64_t v) { return AddUInt64(static_cast<std::uint64_t>(v)); }
    HashBuilder& AddString(std::string_view s) {
        AddUInt64(s.size());
        return AddBytes(s.data(), s.size());
    }
    // round(v / step) as an integer; NaN and infinities as values of their own.
    HashBuilder& AddQuantised(double v, double step) {
        if (std::isnan(v)) return AddUInt64(0x7ff8000000000000ull);
        if (std::isinf(v)) return AddUInt64(v > 0 ? 0x7ff0000000000000ull : 0xfff0000000000000ull);
        const double steps = v / step;
        // Past what an int64 holds, the value's own bits.
        if (std::abs(steps) >= 9.0e18) return AddUInt64(std::bit_cast<std::uint64_t>(v));
        return AddInt64(static_cast<std::int64_t>(std::llround(steps)));
    }

    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace Engine
