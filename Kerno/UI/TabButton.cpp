/*
 * Finds the Button on the tab's own object, passes its clicks to subscribers and swaps its
 * background sprite. GetButton repeats the lookup while the cached reference is empty, so the
 * other methods also work before OnCreate.
 */
#include "Kerno/UI/TabButton.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Image.h"

namespace Ombrix::Kerno::UI {

void TabButton::OnCreate() {
    button = GetComponent<Engine::Button>();
    if (!button) Engine::Log::Error("TabButton: field 'button' has no Button on the object", this);
}

Engine::Button* TabButton::GetButton() {
    if (!button) button = GetComponent<Engine::Button>();
    return button.Get();
}

void TabButton::Subscribe(std::function<void()> action) {
    if (Engine::Button* b = GetButton()) b->OnClick.AddListener(std::move(action), this);
}

void TabButton::ChangeBackground(const Engine::Sprite& sprite) {
    Engine::Button* b = GetButton();
    // The button's target graphic comes first, then a graphic on this object. If the result is not
    // an Image, the sprite is left unchanged.
    Engine::Graphic* target = b && b->targetGraphic ? b->targetGraphic.Get() : GetComponent<Engine::Graphic>();
    if (auto* image = dynamic_cast<Engine::Image*>(target)) image->sprite = sprite;
}

}  // namespace Ombrix::Kerno::UI

ENGINE_CONTENT_TYPE(Ombrix::Kerno::UI::TabButton) { type.Base<Engine::Component>(); }
