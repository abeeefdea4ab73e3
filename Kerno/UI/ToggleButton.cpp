/*
 * Puts one of two sprites on the Image of its own object and does not remember which state was
 * set. OnCreate caches the Image and logs an error if there is none; SetState then has no effect.
 */
#include "Kerno/UI/ToggleButton.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/SpriteFieldTraits.h"

namespace Ombrix::Kerno::UI {

void ToggleButton::OnCreate() {
    buttonImage = GetComponent<Engine::Image>();
    if (!buttonImage) Engine::Log::Error("ToggleButton needs an Image on its object", this);
}

void ToggleButton::SetState(bool on) {
    // Before the creation hook (an inactive settings popup) the image is looked up here.
    if (!buttonImage) buttonImage = GetComponent<Engine::Image>();
    if (Engine::Image* image = buttonImage.Get()) image->sprite = on ? OnImage : OffImage;
}

}  // namespace Ombrix::Kerno::UI

ENGINE_CONTENT_TYPE(Ombrix::Kerno::UI::ToggleButton) {
    type.Base<Engine::Component>()
        .Field("OnImage", &Ombrix::Kerno::UI::ToggleButton::OnImage)
        .Field("OffImage", &Ombrix::Kerno::UI::ToggleButton::OffImage);
}
