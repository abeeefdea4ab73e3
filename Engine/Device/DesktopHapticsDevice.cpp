/*
 * Turns haptic requests into a log line and a record entry stamped with the current runtime's
 * scaled time and frame number. Trigger chooses between a pattern, a plain vibration and nothing;
 * it and Vibrate both end in Record.
 */
#include "Engine/Device/DesktopHapticsDevice.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

namespace Engine {

void DesktopHapticsDevice::Initialize() { initialized_ = true; }

void DesktopHapticsDevice::Release() { initialized_ = false; }

void DesktopHapticsDevice::Record(bool vibration, HapticPattern pattern) {
    line_.assign(vibration ? "Haptic vibration" : "Haptic ");
    if (!vibration) line_.append(ToString(pattern));
    Log::Debug(line_);
    // Dropping the oldest entry before the push keeps the size at 256 at most, so a full vector
    // need not grow.
    if (felt_.size() == kKeptFelt) felt_.erase(felt_.begin());
    felt_.push_back({vibration, pattern, Time::State().time, Time::State().frameCount});
    ++feltCount_;
}

void DesktopHapticsDevice::Trigger(HapticPattern pattern, bool fallbackToVibration, bool) {
    if (!active_ || pattern == HapticPattern::None) return;
    if (supportsPatterns_) {
        Record(false, pattern);
    } else if (fallbackToVibration) {
        // The requested pattern is not kept here, so GetFeltPatterns leaves this pulse out.
        Record(true, HapticPattern::None);
    }
}

void DesktopHapticsDevice::Vibrate() { Record(true, HapticPattern::None); }

std::vector<HapticPattern> DesktopHapticsDevice::GetFeltPatterns() const {
    std::vector<HapticPattern> out;
    for (const Felt& f : felt_) {
        if (!f.vibration) out.push_back(f.pattern);
    }
    return out;
}

}  // namespace Engine
