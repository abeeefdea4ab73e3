#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Kerno/GameplaySettings/IGameplaySettings.h"

namespace Ombrix::Kerno::GameplaySettings {

// Points the gameplay settings manager at the switchable service on its object (one per object).
class GameplaySettingsProvider : public Engine::Component {
public:
    // The registered service, or null when none was registered or it is gone.
    IGameplaySettings* GetGameplaySettings() const;
    // Throws std::invalid_argument unless the service is an engine object (a component).
    void Register(IGameplaySettings& gameplaySettings);

private:
    Engine::Ref<Engine::Object> gameplaySettings_;
};

}  // namespace Ombrix::Kerno::GameplaySettings
