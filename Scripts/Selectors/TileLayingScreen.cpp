/*
 * Exposes the tile strip and the confirm and cancel controls to content, on top of the phase
 * screen's own fields.
 */
#include "Scripts/Selectors/TileLayingScreen.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(TileLayingScreen) {
    type.Base<Ombrix::Corvel::UI::PhaseScreen>()
        .Field("TileSelector", &TileLayingScreen::TileSelector)
        .Field("ConfirmCancelControls", &TileLayingScreen::ConfirmCancelControls);
}
