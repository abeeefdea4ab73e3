/*
 * Exposes the edge strip and the confirm and cancel controls to content, on top of the phase
 * screen's own fields.
 */
#include "Scripts/Selectors/EdgeMakingScreen.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(EdgeMakingScreen) {
    type.Base<Ombrix::Corvel::UI::PhaseScreen>()
        .Field("EdgeMakingSelector", &EdgeMakingScreen::EdgeMakingSelector)
        .Field("ConfirmCancelControls", &EdgeMakingScreen::ConfirmCancelControls);
}
