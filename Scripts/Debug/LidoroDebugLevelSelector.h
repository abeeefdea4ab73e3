#pragma once
#include "Corvel/UI/DebugLevelSelector.h"

// Sets the chosen level up at once through the game's level controller; saved progress stays.
class LidoroDebugLevelSelector : public Ombrix::Corvel::UI::DebugLevelSelector {
protected:
    void LoadLevel(const Ombrix::Corvel::Levels::Level& level, bool isSpecial) override;
};
