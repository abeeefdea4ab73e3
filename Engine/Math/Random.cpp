/*
 * Generates a repeatable random sequence from a seed. Every result draws on NextUInt, which
 * advances the shared state, so an added or removed draw shifts all later results. The shape
 * samplers redraw until a point fits and use a varying number of draws.
 */
#include "Engine/Math/Random.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace Engine {

void Random::SetSeed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period.
    increment_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracts in 64 bits because the span can exceed an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Reject the low values that would make some results more likely than others.
    const std::uint32_t threshold = (0u - span) % span;
    for (;;) {
        const std::uint32_t r = NextUInt();
        // For a span of 6 the threshold is 4, leaving a multiple of 6 accepted values.
        if (r >= threshold) return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
    }
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Value(); }

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float len2 = glm::dot(p, p);
        // Redraws points too near the centre to normalise well.
        if (len2 > 1e-6f) return p / std::sqrt(len2);
    }
}

}  // namespace Engine
