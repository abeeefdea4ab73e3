/*
 * Turns clicks on the object's button into delayed screen toggles. The listener added on creation
 * starts one routine per click, and destruction removes it by its stored id.
 */
#include "Scripts/UI/ScreenToggleButton.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Routines/Awaitables.h"

void ScreenToggleButton::OnCreate() {
    button = GetComponent<Engine::Button>();
    if (!screen) Engine::Log::Error("ScreenToggleButton: field 'screen' is not set; the button toggles nothing", this);
    if (Engine::Button* b = button.Get(); b && screen) listener_ = b->OnClick.AddListener([this] { StartRoutine(ToggleAfterDelay()); }, this);
}

void ScreenToggleButton::OnDestroy() {
    if (Engine::Button* b = button.Get()) b->OnClick.RemoveListener(listener_);
}

Engine::Routine ScreenToggleButton::ToggleAfterDelay() {
    // A delay of zero or less skips the wait.
    if (delay > 0.0f) co_await Engine::WaitForSeconds(delay);
    // Resolved only now, since the screen may have gone during the wait.
    if (Ombrix::Kerno::UI::UIScreen* s = screen.Get()) s->SetActive(!s->IsShown());
}

ENGINE_CONTENT_TYPE(ScreenToggleButton) {
    type.Base<Engine::Component>().Field("screen", &ScreenToggleButton::screen).Field("delay", &ScreenToggleButton::delay);
}
