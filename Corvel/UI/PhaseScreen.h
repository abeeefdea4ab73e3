#pragma once
#include "Corvel/Levels/IPhaseComponentController.h"
#include "Kerno/UI/UIScreen.h"

namespace Ombrix::Corvel::UI {

// A screen switched by a phase component: shown while its phase runs.
class PhaseScreen : public Kerno::UI::UIScreen, public Levels::IPhaseComponentController {
public:
    void Enable() override { SetActive(true); }
    void Disable() override { SetActive(false); }
};

}  // namespace Ombrix::Corvel::UI
