#pragma once
#include "Corvel/Levels/LevelPhase.h"

// The last phase of a level. With IsAutoCompletePhase set in content it completes as soon as it
// is entered, and the controller then completes the level.
class EndPhase : public Ombrix::Corvel::Levels::LevelPhase {
public:
    Engine::Routine OnEnter() override;
};
