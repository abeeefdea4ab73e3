/*
 * Shows the popup on each click of the button on the same object, from creation until destruction.
 * Without a button or a popup, no listener is added.
 */
#include "Scripts/UI/SettingsButton.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

void SettingsButton::OnCreate() {
    button = GetComponent<Engine::Button>();
    if (!popup) Engine::Log::Error("SettingsButton: field 'popup' is not set; the button opens nothing", this);
    if (Engine::Button* b = button.Get(); b && popup) {
        listener_ = b->OnClick.AddListener(
            [this] {
                // Resolved per click, so a popup gone by then is ignored.
                if (Ombrix::Kerno::UI::Popup* p = popup.Get()) p->Show();
            },
            this);
    }
}

void SettingsButton::OnDestroy() {
    if (Engine::Button* b = button.Get()) b->OnClick.RemoveListener(listener_);
}

ENGINE_CONTENT_TYPE(SettingsButton) { type.Base<Engine::Component>().Field("popup", &SettingsButton::popup); }
