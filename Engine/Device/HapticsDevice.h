#pragma once
#include "Engine/Device/HapticPattern.h"

namespace Engine {

// The device's haptics: patterns from a haptic engine, a global switch, and plain vibration.
class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;

    // Prepares and frees the haptic engine on platforms that need it.
    virtual void Initialize() = 0;
    virtual void Release() = 0;

    // The global switch: while off, triggered patterns produce nothing.
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;

    // One short haptic of `pattern`. A device without patterns makes a plain vibration instead
    // when `fallbackToVibration` is set, else nothing. `controllerRumble` also rumbles a game
    // controller where there is one.
    virtual void Trigger(HapticPattern pattern, bool fallbackToVibration, bool controllerRumble) = 0;
    // The device's plain vibration; not affected by the switch.
    virtual void Vibrate() = 0;
};

}  // namespace Engine
