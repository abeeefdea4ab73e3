/*
 * Binds the screen's tabs and confirm-cancel controls to content keys, with the phase screen as
 * base type.
 */
#include "Scripts/Selectors/DecorationScreen.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(DecorationScreen) {
    type.Base<Ombrix::Corvel::UI::PhaseScreen>()
        .Field("DecorationTabs", &DecorationScreen::DecorationTabs)
        .Field("ConfirmCancelControls", &DecorationScreen::ConfirmCancelControls);
}
