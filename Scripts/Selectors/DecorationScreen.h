#pragma once
#include "Corvel/UI/ConfirmCancelControls.h"
#include "Corvel/UI/PhaseScreen.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Selectors/DecorationTabs.h"

// The decoration phase's screen: the pool and yard tabs, the erase (reset) and confirm buttons.
class DecorationScreen : public Ombrix::Corvel::UI::PhaseScreen {
public:
    Engine::Ref<::DecorationTabs> DecorationTabs;
    Engine::Ref<Ombrix::Corvel::UI::ConfirmCancelControls> ConfirmCancelControls;
};
