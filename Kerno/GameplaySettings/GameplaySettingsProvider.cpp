/*
 * Holds a reference to one settings service, stored as an engine object and cast back to the
 * interface when read. A later registration replaces the earlier one.
 */
#include "Kerno/GameplaySettings/GameplaySettingsProvider.h"

#include <stdexcept>

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Kerno::GameplaySettings {

IGameplaySettings* GameplaySettingsProvider::GetGameplaySettings() const {
    return dynamic_cast<IGameplaySettings*>(gameplaySettings_.Get());
}

void GameplaySettingsProvider::Register(IGameplaySettings& gameplaySettings) {
    auto* object = dynamic_cast<Engine::Object*>(&gameplaySettings);
    // Thrown before the assignment, so a previous registration stays in place.
    if (object == nullptr) throw std::invalid_argument("gameplay settings must be an engine object to register");
    gameplaySettings_ = object;
}

}  // namespace Ombrix::Kerno::GameplaySettings

ENGINE_CONTENT_TYPE(Ombrix::Kerno::GameplaySettings::GameplaySettingsProvider) { type.Base<Engine::Component>(); }
