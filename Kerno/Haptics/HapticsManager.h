#pragma once
#include "Kerno/GameplaySettings/IGameplaySettings.h"
#include "Kerno/Haptics/HapticPattern.h"
#include "Kerno/SingletonBehaviour.h"

namespace Engine {
class HapticsDevice;
}

namespace Ombrix::Kerno::Haptics {

// The one owner of the device's haptics: single taps, and the continuous buzz paced once per
// frame in game time. A gameplay setting: the switch is the device's global haptics switch.
// Created before the first scene as a persistent singleton.
class HapticsManager : public SingletonBehaviour<HapticsManager>, public GameplaySettings::IGameplaySettings {
public:
    // One tap, falling back to a plain vibration as the settings say. The device's switch
    // silences it; no gameplay setting is asked here.
    void Play(HapticPattern type);
    void PlayContinuous(float delay);
    void StopContinuous();
    void SetEnabled(bool enabled) override;

    bool IsPlayingContinuous() const { return isPlayingContinuous; }
    float GetContinuousDelay() const { return continuousDelay; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static Engine::HapticsDevice& Device();

    float continuousDelay = 0.0f;          // ms, set by the last start
    bool isPlayingContinuous = false;
    float lastContinuousTimestamp = 0.0f;  // game seconds of the last continuous tap
};

}  // namespace Ombrix::Kerno::Haptics
