#pragma once
#include <array>
#include <utility>

#include "Kerno/Haptics/HapticPattern.h"

namespace Ombrix::Kerno::Haptics {

// The haptic feedback a component gives, kept as one of its fields: a single tap, or the start
// of the continuous buzz.
struct Haptic {
    bool oneTime = true;                                 // true: one tap of hapticType; false: continuous
    HapticPattern hapticType = HapticPattern::MediumImpact;  // the single tap's pattern
    float delay = 200.0f;                                // continuous: minimum spacing of taps, ms
    // The two labels the editor offers for oneTime; not read at run time.
    static constexpr std::array<std::pair<const char*, bool>, 2> modeList{{{"One Time", true}, {"Continous", false}}};

    void Play() const;
    // Ends the continuous buzz, whatever this record's mode.
    void Stop() const;
};

}  // namespace Ombrix::Kerno::Haptics
