/*
 * Keeps the on/off state of gameplay settings across the services, the key-value store and a
 * cache. At the start it walks the providers of the loaded scenes, applies each stored state and
 * fills two maps, name to service and name to state. Later changes through TurnOn, TurnOff and
 * Toggle end in SetSettings, which updates all three. Before the start has filled the maps, Toggle
 * finds no service and changes nothing.
 */
#include "Kerno/GameplaySettings/GameplaySettingsManager.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/StorageService.h"
#include "Kerno/GameplaySettings/GameplaySettingsButton.h"
#include "Kerno/GameplaySettings/GameplaySettingsProvider.h"

namespace Ombrix::Kerno::GameplaySettings {
namespace {

// Static initialisation runs the lambda, which registers the hook; the bool exists only to give
// that call a place.
[[maybe_unused]] const bool kGameplaySettingsManagerStartup = [] {
    Engine::Runtime::RegisterStartupHook("GameplaySettingsManager", [] { GameplaySettingsManager::CreateIfDoesntExist(true); });
    return true;
}();

}  // namespace

Engine::KeyValueStore& GameplaySettingsManager::Store() {
    return Engine::Runtime::Current().GetService<Engine::StorageService>().Store();
}

bool GameplaySettingsManager::IsEnabled(const std::string& settingsName) const {
    auto it = settingsEnabledCache.find(settingsName);
    return it != settingsEnabledCache.end() && it->second;
}

void GameplaySettingsManager::TurnOn(IGameplaySettings& gameplaySettings, bool refreshSettings) {
    // A name missing from the cache counts as off, so it is applied and stored; a setting already
    // on is not written again.
    if (!IsEnabled(gameplaySettings)) SetSettings(gameplaySettings, true, refreshSettings);
}

void GameplaySettingsManager::TurnOff(IGameplaySettings& gameplaySettings, bool refreshSettings) {
    // A service that has no cache entry reads as off, so this neither calls SetEnabled on it nor
    // writes the store.
    if (IsEnabled(gameplaySettings)) SetSettings(gameplaySettings, false, refreshSettings);
}

bool GameplaySettingsManager::Toggle(const std::string& settingsName, bool refreshSettings) {
    auto it = settingsCache.find(settingsName);
    if (it == settingsCache.end()) return false;
    // The map holds engine objects, so the interface is reached by a cast, which gives null for an
    // empty reference.
    auto* service = dynamic_cast<IGameplaySettings*>(it->second.Get());
    if (service == nullptr) return false;
    const bool enabled = !IsEnabled(settingsName);
    SetSettings(*service, enabled, refreshSettings);
    return enabled;
}

bool GameplaySettingsManager::Toggle(IGameplaySettings& gameplaySettings, bool refreshSettings) {
    return Toggle(GetSettingsName(gameplaySettings), refreshSettings);
}

std::string GameplaySettingsManager::GetSettingsName(const IGameplaySettings& settings) {
    // typeid through the interface reference yields the concrete class. Renaming a service class
    // therefore changes its store key, and its saved state is no longer found.
    return Engine::SimpleTypeName(typeid(settings));
}

void GameplaySettingsManager::SaveSettings(const std::string& settingsName, bool on) { Store().SetInt(settingsName, on ? 1 : 0); }

bool GameplaySettingsManager::LoadSettings(const std::string& settingsName) const {
    const Engine::KeyValueStore& store = Store();
    if (!store.HasKey(settingsName)) return true;
    const std::optional<std::int64_t> value = store.GetInt64(settingsName);
    // A stored 0 gives false and 1 gives true; a 2, or a value that yields no integer, falls
    // through to the error and counts as on.
    if (value && (*value == 0 || *value == 1)) return *value == 1;
    Engine::Log::Error("Saved value of \"" + settingsName + "\" is neither 0 nor 1; the setting is on.", this);
    return true;
}

void GameplaySettingsManager::RefreshSettings() {
    // Inactive buttons too, so a settings popup shows the right state when it opens.
    for (Engine::Scene* scene : Engine::Runtime::Current().GetScenes().GetLoadedScenes()) {
        for (GameplaySettingsButton* button : scene->FindAll<GameplaySettingsButton>()) button->Refresh();
    }
}

void GameplaySettingsManager::SetSettings(IGameplaySettings& gameplaySettings, bool enabled, bool refreshSettings) {
    const std::string name = GetSettingsName(gameplaySettings);
    gameplaySettings.SetEnabled(enabled);
    SaveSettings(name, enabled);
    settingsEnabledCache[name] = enabled;
    // Must follow the cache write: the buttons read their state through IsEnabled and would show
    // the old one.
    if (refreshSettings) RefreshSettings();
}

void GameplaySettingsManager::OnStart() {
    for (Engine::Scene* scene : Engine::Runtime::Current().GetScenes().GetLoadedScenes()) {
        for (GameplaySettingsProvider* provider : scene->FindAll<GameplaySettingsProvider>()) {
            // A skipped provider's service gets no cache entry, so its setting reads as off and
            // cannot be toggled by name.
            if (!provider->IsActiveAndEnabled()) continue;
            IGameplaySettings* service = provider->GetGameplaySettings();
            if (service == nullptr) {
                Engine::Log::Warning("GameplaySettingsProvider has no gameplay settings registered", provider);
                continue;
            }
            const std::string name = GetSettingsName(*service);
            const bool on = LoadSettings(name);
            service->SetEnabled(on);
            // If two services share a class name, the later one replaces the earlier in the map,
            // though both have received the stored state.
            settingsCache[name] = dynamic_cast<Engine::Object*>(service);
            settingsEnabledCache[name] = on;
        }
    }
    // Buttons that started earlier read an empty cache and showed off; this corrects them.
    RefreshSettings();
}

}  // namespace Ombrix::Kerno::GameplaySettings

ENGINE_CONTENT_TYPE(Ombrix::Kerno::GameplaySettings::GameplaySettingsManager) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Kerno::GameplaySettings::GameplaySettingsManager>>();
}
