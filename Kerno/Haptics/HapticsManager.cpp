/*
 * Drives the device's haptics. A startup hook creates the singleton and registers it as a gameplay
 * setting. Single taps go straight to the device, while a continuous buzz is only a flag and a
 * delay that the frame update turns into spaced taps until the flag is cleared.
 */
#include "Kerno/Haptics/HapticsManager.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/HapticsService.h"
#include "Kerno/GameplaySettings/GameplaySettingsProviderExtensions.h"
#include "Kerno/Haptics/HapticsSettings.h"

namespace Ombrix::Kerno::Haptics {
namespace {

[[maybe_unused]] const bool kHapticsManagerStartup = [] {
    Engine::Runtime::RegisterStartupHook("HapticsManager", [] {
        HapticsManager* manager = HapticsManager::CreateIfDoesntExist(true);
        // Needed for the settings manager to find this service at its start and apply the saved
        // switch.
        GameplaySettings::GameplaySettingsProviderExtensions::RegisterToSettingsProvider(*manager);
    });
    return true;
}();

}  // namespace

Engine::HapticsDevice& HapticsManager::Device() {
    return Engine::Runtime::Current().GetService<Engine::HapticsService>().GetDevice();
}

void HapticsManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A duplicate must not initialise the device a second time.
    if (IsDuplicate()) return;
    if (HapticsSettings::GlobalInstance() == nullptr) Engine::Log::Warning("HapticsSettings asset not found; using the defaults", this);
    Device().Initialize();
    Device().SetActive(true);
}

void HapticsManager::OnDestroy() {
    // A duplicate never owned the haptic engine.
    if (!IsDuplicate()) Device().Release();
}

void HapticsManager::Play(HapticPattern type) {
    const HapticsSettings* settings = HapticsSettings::GlobalInstance();
    const bool fallback = settings ? settings->DefaultToRegularVibrate() : HapticsSettings::kDefaultDefaultToRegularVibrate;
    Device().Trigger(type, fallback, false);
}

void HapticsManager::PlayContinuous(float delay) {
    // Calling this during a buzz only changes the spacing; the time of the last tap is kept.
    continuousDelay = delay;
    // Its pulses are debug lines; the buzz itself is told once when it starts and once when it stops.
    if (!isPlayingContinuous) Engine::Log::Info("Continuous haptic started", this);
    isPlayingContinuous = true;
}

void HapticsManager::StopContinuous() {
    if (isPlayingContinuous) Engine::Log::Info("Continuous haptic stopped", this);
    isPlayingContinuous = false;
}

// The continuous flag is left alone, so a buzz that was not stopped meanwhile is felt again once
// the device is switched back on.
void HapticsManager::SetEnabled(bool enabled) { Device().SetActive(enabled); }

void HapticsManager::OnUpdate() {
    if (!isPlayingContinuous) return;
    const float now = Engine::Time::TimeSinceStart();
    // Time is in seconds and the delay in milliseconds. With a delay of 200 and the last tap at
    // 3.0, a frame at 3.15 gives 150 and waits, while one at 3.25 gives 250 and taps.
    if ((now - lastContinuousTimestamp) * 1000.0f > continuousDelay) {
        lastContinuousTimestamp = now;
        const HapticsSettings* settings = HapticsSettings::GlobalInstance();
        // Continuous taps never fall back to a plain vibration.
        Device().Trigger(settings ? settings->ContinuousHapticType() : HapticsSettings::kDefaultContinuousHapticType, false, false);
    }
}

}  // namespace Ombrix::Kerno::Haptics

ENGINE_CONTENT_TYPE(Ombrix::Kerno::Haptics::HapticsManager) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Kerno::Haptics::HapticsManager>>();
}
