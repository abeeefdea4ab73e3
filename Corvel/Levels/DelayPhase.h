#pragma once
#include "Corvel/Levels/LevelPhase.h"

namespace Ombrix::Corvel::Levels {

// A timed phase whose enter routine waits a number of seconds of game time: a pause between
// phases, completing itself when the scene sets IsAutoCompletePhase.
class DelayPhase : public LevelPhase {
public:
    double Seconds = 1.0;

    Engine::Routine OnEnter() override;
};

}  // namespace Ombrix::Corvel::Levels
