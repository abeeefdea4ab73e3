#pragma once
#include <map>
#include <string>

#include "Engine/Core/Ref.h"
#include "Kerno/GameplaySettings/IGameplaySettings.h"
#include "Kerno/SingletonBehaviour.h"

namespace Engine {
class KeyValueStore;
}

namespace Ombrix::Kerno::GameplaySettings {

// Keeps the player's on/off switches. Each setting is stored under the service's class name
// ("SFXManager", "MusicManager", "HapticsManager") as 1 (on) or 0 (off); a missing key is on.
// In its first frame it applies the stored state to every registered service.
class GameplaySettingsManager : public SingletonBehaviour<GameplaySettingsManager> {
public:
    using Engine::Component::IsEnabled;

    // The cached state; false for a name not in the cache (so everything is off until the start).
    bool IsEnabled(const std::string& settingsName) const;
    bool IsEnabled(const IGameplaySettings& settings) const { return IsEnabled(GetSettingsName(settings)); }
    void TurnOn(IGameplaySettings& gameplaySettings, bool refreshSettings);
    void TurnOff(IGameplaySettings& gameplaySettings, bool refreshSettings);
    // Switches a service found at the start to the opposite state and returns the new state; a
    // name no service registered switches and stores nothing and answers false.
    bool Toggle(const std::string& settingsName, bool refreshSettings);
    bool Toggle(IGameplaySettings& gameplaySettings, bool refreshSettings);
    // The service's own class name.
    static std::string GetSettingsName(const IGameplaySettings& settings);
    // Store and read one switch; neither touches the caches or the service.
    void SaveSettings(const std::string& settingsName, bool on);
    bool LoadSettings(const std::string& settingsName) const;
    // Shows the current states on every settings button of the loaded scenes.
    void RefreshSettings();

protected:
    void OnStart() override;

private:
    void SetSettings(IGameplaySettings& gameplaySettings, bool enabled, bool refreshSettings);
    static Engine::KeyValueStore& Store();

    std::map<std::string, Engine::Ref<Engine::Object>> settingsCache;
    std::map<std::string, bool> settingsEnabledCache;
};

}  // namespace Ombrix::Kerno::GameplaySettings
