#pragma once
#include "Corvel/UI/ConfirmCancelControls.h"
#include "Corvel/UI/PhaseScreen.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Selectors/EdgeMakingSelector.h"

// The edge making phase's screen: the edge style strip and the reset and confirm buttons.
class EdgeMakingScreen : public Ombrix::Corvel::UI::PhaseScreen {
public:
    Engine::Ref<::EdgeMakingSelector> EdgeMakingSelector;
    Engine::Ref<Ombrix::Corvel::UI::ConfirmCancelControls> ConfirmCancelControls;
};
