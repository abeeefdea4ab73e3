#pragma once
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// Seeded pseudo-random numbers (a 32-bit permuted congruential generator). A given seed yields
// the same sequence on every run and platform: nothing here depends on the standard library's
// distributions.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { SetSeed(seed); }

    void SetSeed(std::uint64_t seed);
    std::uint32_t NextUInt();

    // An int in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive].
    float Range(float min, float maxInclusive);
    // A float in [0, 1].
    float Value();

    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace Engine
