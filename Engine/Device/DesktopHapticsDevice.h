#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Device/HapticsDevice.h"

namespace Engine {

// Haptics on a desktop: nothing to feel, so every haptic that a phone would produce is logged
// ("Haptic MediumImpact", "Haptic vibration") and kept in a record tests and the autoplay bot
// read. By default it behaves like a phone with a haptic engine; SetSupportsPatterns(false)
// makes it one without, where patterns fall back to vibration or nothing.
class DesktopHapticsDevice final : public HapticsDevice {
public:
    struct Felt {
        bool vibration;         // a plain vibration rather than a pattern
        HapticPattern pattern;  // the pattern; None for a vibration
        double time;            // game time of the current runtime
        std::uint64_t frame;
    };

    void Initialize() override;
    void Release() override;
    void SetActive(bool active) override { active_ = active; }
    bool IsActive() const override { return active_; }
    void Trigger(HapticPattern pattern, bool fallbackToVibration, bool controllerRumble) override;
    void Vibrate() override;

    void SetSupportsPatterns(bool supports) { supportsPatterns_ = supports; }
    bool IsInitialized() const { return initialized_; }

    const std::vector<Felt>& GetFelt() const { return felt_; }
    std::vector<HapticPattern> GetFeltPatterns() const;
    void ClearFelt() { felt_.clear(); }

private:
    void Record(bool vibration, HapticPattern pattern);

    std::vector<Felt> felt_;
    bool active_ = true;
    bool initialized_ = false;
    bool supportsPatterns_ = true;
};

}  // namespace Engine
