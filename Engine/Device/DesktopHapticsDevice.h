#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Device/HapticsDevice.h"

namespace Engine {

// Haptics on a desktop: nothing to feel, so every haptic that a phone would produce is logged at
// debug level ("Haptic MediumImpact", "Haptic vibration") and the most recent ones are kept in a
// bounded record that tests, the overlay and the autoplay bot read. By default it behaves like a phone with a haptic engine; SetSupportsPatterns(false)
// makes it one without, where patterns fall back to vibration or nothing.
class DesktopHapticsDevice final : public HapticsDevice {
public:
    struct Felt {
        bool vibration;         // a plain vibration rather than a pattern
        HapticPattern pattern;  // the pattern; None for a vibration
        double time;            // game time of the current runtime
        std::uint64_t frame;
    };

    // How many recent haptics the record keeps; older ones are dropped.
    static constexpr std::size_t kKeptFelt = 256;

    void Initialize() override;
    void Release() override;
    void SetActive(bool active) override { active_ = active; }
    bool IsActive() const override { return active_; }
    void Trigger(HapticPattern pattern, bool fallbackToVibration, bool controllerRumble) override;
    void Vibrate() override;

    void SetSupportsPatterns(bool supports) { supportsPatterns_ = supports; }
    bool IsInitialized() const { return initialized_; }

    // The most recent haptics, oldest first.
    const std::vector<Felt>& GetFelt() const { return felt_; }
    // Every haptic since the start or the last ClearFelt, kept or not.
    std::uint64_t GetFeltCount() const { return feltCount_; }
    std::vector<HapticPattern> GetFeltPatterns() const;
    void ClearFelt() {
        felt_.clear();
        feltCount_ = 0;
    }

private:
    void Record(bool vibration, HapticPattern pattern);

    // The last kKeptFelt, oldest first; a vector that keeps its capacity, so a warm buzz allocates nothing.
    std::vector<Felt> felt_;
    std::string line_;  // the debug line of the last pulse, reused
    std::uint64_t feltCount_ = 0;
    bool active_ = true;
    bool initialized_ = false;
    bool supportsPatterns_ = true;
};

}  // namespace Engine
