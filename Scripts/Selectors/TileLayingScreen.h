#pragma once
#include "Corvel/UI/ConfirmCancelControls.h"
#include "Corvel/UI/PhaseScreen.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Selectors/TileSelector.h"

// The tile laying phase's screen: the tile strip and the reset and confirm buttons.
class TileLayingScreen : public Ombrix::Corvel::UI::PhaseScreen {
public:
    Engine::Ref<::TileSelector> TileSelector;
    Engine::Ref<Ombrix::Corvel::UI::ConfirmCancelControls> ConfirmCancelControls;
};
