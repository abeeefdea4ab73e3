/*
 * Registers the phase screen as an abstract type over UIScreen.
 */
#include "Corvel/UI/PhaseScreen.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::UI::PhaseScreen) { type.Base<Ombrix::Kerno::UI::UIScreen>().Abstract(); }
