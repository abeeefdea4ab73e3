#pragma once
#include "Corvel/Transitions/ITransition.h"
#include <memory>

#include "Corvel/UI/FlashEffectSettings.h"

namespace Ombrix::Corvel::Transitions {

// Flashes the screen and finishes once the flash has faded in; the stay and fade-out go on after.
class FlashEffectTransition : public ITransition {
public:
    bool OverrideDefaults = false;
    // A flash settings asset, used when OverrideDefaults is set.
    std::shared_ptr<UI::FlashEffectSettings> Settings;

    Engine::Routine GetTransitionRoutine() override;
};

}  // namespace Ombrix::Corvel::Transitions
