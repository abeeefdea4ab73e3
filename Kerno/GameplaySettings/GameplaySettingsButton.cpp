/*
 * Links a UI button to one named gameplay setting. Creation finds the two sibling components and
 * subscribes to the click; a click has the manager toggle the setting and shows the state it
 * returns, while Refresh reads the state back from the manager. Destruction removes the listener.
 */
#include "Kerno/GameplaySettings/GameplaySettingsButton.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Kerno/GameplaySettings/GameplaySettingsManager.h"

namespace Ombrix::Kerno::GameplaySettings {

void GameplaySettingsButton::OnCreate() {
    button = GetComponent<Engine::Button>();
    toggleButton = GetComponent<UI::ToggleButton>();
    if (!button || !toggleButton) {
        Engine::Log::Error("GameplaySettingsButton needs a Button and a ToggleButton on its object", this);
    }
    if (Engine::Button* b = button.Get()) clickListener_ = b->OnClick.AddListener([this] { OnClick(); }, this);
}

void GameplaySettingsButton::OnDestroy() {
    if (Engine::Button* b = button.Get()) b->OnClick.RemoveListener(clickListener_);
}

void GameplaySettingsButton::Refresh() {
    GameplaySettingsManager* manager = GameplaySettingsManager::Instance();
    // The cached reference is empty until OnCreate has run, and the manager refreshes inactive
    // buttons too, hence the direct lookup.
    UI::ToggleButton* toggle = toggleButton ? toggleButton.Get() : GetComponent<UI::ToggleButton>();
    if (toggle == nullptr) return;
    // Without a manager the switch shows off.
    toggle->SetState(manager != nullptr && manager->IsEnabled(gameplaySettings));
}

void GameplaySettingsButton::OnClick() {
    GameplaySettingsManager* manager = GameplaySettingsManager::Instance();
    UI::ToggleButton* toggle = toggleButton.Get();
    if (manager == nullptr || toggle == nullptr) return;
    // Only this button shows the change at once; others catch up at their next refresh.
    toggle->SetState(manager->Toggle(gameplaySettings, false));
}

}  // namespace Ombrix::Kerno::GameplaySettings

ENGINE_CONTENT_TYPE(Ombrix::Kerno::GameplaySettings::GameplaySettingsButton) {
    type.Base<Engine::Component>().Field("gameplaySettings",
                                         &Ombrix::Kerno::GameplaySettings::GameplaySettingsButton::gameplaySettings);
}
