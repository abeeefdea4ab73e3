/*
 * Sorts the device into one of two classes at startup and sets quality level and frame rate to
 * match. On a weak device it also starts a routine that waits for the gameplay settings before
 * switching haptics off.
 */
#include "Scripts/SceneEffects/QualityManager.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Routines/Awaitables.h"
#include "Kerno/GameplaySettings/GameplaySettingsManager.h"
#include "Kerno/Haptics/HapticsManager.h"

ENGINE_CONTENT_TYPE(QualityManager) { type.Base<Ombrix::Kerno::SingletonBehaviour<QualityManager>>(); }

namespace {

[[maybe_unused]] const bool kQualityManagerStartup = [] {
    Engine::Runtime::RegisterStartupHook("QualityManager", [] { QualityManager::CreateIfDoesntExist(false); });
    return true;
}();

}  // namespace

bool QualityManager::IsLowEnd(int memoryMB, int screenWidth, int screenHeight) {
    // One failing value is enough, and the limits themselves pass: 2100 MB with 1000 by 1000 is
    // not low-end, while 4000 MB with 1920 by 960 is, because of the height.
    return memoryMB < kLowEndMemoryMB || screenWidth < kLowEndScreenSide || screenHeight < kLowEndScreenSide;
}

void QualityManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A duplicate must stop here, or it would set the device again and start a second haptics
    // routine.
    if (IsDuplicate()) return;
    Engine::DeviceInfo& device = Engine::Runtime::Current().GetService<Engine::DeviceInfo>();
    const bool lowEnd = IsLowEnd(device.GetSystemMemoryMB(), device.GetScreenWidth(), device.GetScreenHeight());
    device.SetQualityLevel(lowEnd ? 0 : 1);
    device.SetTargetFrameRate(lowEnd ? 30 : 60);
    if (lowEnd) StartRoutine(TryTurnOffHaptics());
}

Engine::Routine QualityManager::TryTurnOffHaptics() {
    using Ombrix::Kerno::GameplaySettings::GameplaySettingsManager;
    // The manager applies the stored switches in its start step; switching before that would be
    // overwritten, so wait until it has started, not merely exists.
    while (GameplaySettingsManager::Instance() == nullptr || !GameplaySettingsManager::Instance()->HasStarted()) {
        // The instance is looked up again on each frame, so the manager may appear after this
        // routine has started.
        co_await Engine::NextFrame{};
    }
    Ombrix::Kerno::Haptics::HapticsManager* haptics = Ombrix::Kerno::Haptics::HapticsManager::Instance();
    if (haptics == nullptr) {
        Engine::Log::Warning("QualityManager: no HapticsManager to switch off on this low-end device.", this);
        co_return;
    }
    GameplaySettingsManager::Instance()->TurnOff(*haptics, true);
}
