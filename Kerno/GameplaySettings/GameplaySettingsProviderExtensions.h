#pragma once
#include <type_traits>

#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Kerno/GameplaySettings/GameplaySettingsProvider.h"
#include "Kerno/GameplaySettings/IGameplaySettings.h"

namespace Ombrix::Kerno::GameplaySettings {

class GameplaySettingsProviderExtensions {
public:
    // Registers a service component with the provider on its own object, adding the provider
    // when there is none (never a second one).
    template <class TService>
    static void RegisterToSettingsProvider(TService& settings) {
        static_assert(std::is_base_of_v<Engine::Component, TService> && std::is_base_of_v<IGameplaySettings, TService>,
                      "a gameplay setting is a component implementing IGameplaySettings");
        Engine::SceneObject* object = settings.GetSceneObject();
        auto* provider = object->template GetComponent<GameplaySettingsProvider>();
        if (provider == nullptr) provider = object->template AddComponent<GameplaySettingsProvider>();
        provider->Register(settings);
    }
};

}  // namespace Ombrix::Kerno::GameplaySettings
