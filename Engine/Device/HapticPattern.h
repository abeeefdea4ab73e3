#pragma once
#include <cstdint>

namespace Engine {

// The haptic patterns a phone's haptic engine offers; stored as 32-bit integers.
enum class HapticPattern : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

const char* ToString(HapticPattern pattern);

}  // namespace Engine
