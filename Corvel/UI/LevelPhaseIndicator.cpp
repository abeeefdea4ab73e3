/*
 * Switches one phase marker between its looks by toggling the highlight's object and swapping the
 * background sprite. Either image may be unset, in which case that part of the change is skipped.
 */
#include "Corvel/UI/LevelPhaseIndicator.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/SpriteFieldTraits.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::UI::LevelPhaseIndicator) {
    using T = Ombrix::Corvel::UI::LevelPhaseIndicator;
    type.Base<Engine::Component>()
        .Field("IndicatorBackgroundImage", &T::IndicatorBackgroundImage)
        .Field("CurrentPhaseIndicatorImage", &T::CurrentPhaseIndicatorImage)
        .Field("CompletedPhaseSprite", &T::CompletedPhaseSprite);
}

namespace Ombrix::Corvel::UI {

void LevelPhaseIndicator::SetCurrent() {
    if (Engine::Image* highlight = CurrentPhaseIndicatorImage.Get()) highlight->GetSceneObject()->SetActive(true);
}

// Nothing here puts the former sprite back, so a completed marker stays completed; a new row is
// built from new copies.
void LevelPhaseIndicator::SetCompleted() {
    if (Engine::Image* background = IndicatorBackgroundImage.Get()) background->sprite = CompletedPhaseSprite;
    HideCurrentPhaseIndicator();
}

void LevelPhaseIndicator::HideCurrentPhaseIndicator() {
    if (Engine::Image* highlight = CurrentPhaseIndicatorImage.Get()) highlight->GetSceneObject()->SetActive(false);
}

}  // namespace Ombrix::Corvel::UI
