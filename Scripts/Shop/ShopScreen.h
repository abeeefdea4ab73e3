#pragma once
#include "Kerno/UI/UIScreen.h"

// The shop's tabs; shown and hidden at once, without animation.
class ShopScreen : public Ombrix::Kerno::UI::UIScreen {
protected:
    Engine::Routine Show() override;
    Engine::Routine Hide() override;
};
