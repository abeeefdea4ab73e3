/*
 * Plays the screen flash as a transition, awaiting FlashIn() of the shared FlashEffect, and logs
 * an error and ends at once when there is none.
 */
#include "Corvel/Transitions/FlashEffectTransition.h"

#include "Corvel/UI/FlashEffect.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Transitions::FlashEffectTransition) {
    using T = Ombrix::Corvel::Transitions::FlashEffectTransition;
    type.Base<Ombrix::Corvel::Transitions::ITransition>().Field("OverrideDefaults", &T::OverrideDefaults).Field("Settings", &T::Settings);
}

namespace Ombrix::Corvel::Transitions {

Engine::Routine FlashEffectTransition::GetTransitionRoutine() {
    UI::FlashEffect* flash = UI::FlashEffect::Instance();
    if (flash == nullptr) {
        Engine::Log::Error("No flash effect for a flash transition");
        co_return;
    }
    // Both the flag and an asset are needed; a set flag with null Settings falls back to the
    // flash's global settings.
    if (OverrideDefaults && Settings != nullptr) {
        co_await flash->FlashIn(*Settings);
    } else {
        co_await flash->FlashIn();
    }
}

}  // namespace Ombrix::Corvel::Transitions
