#pragma once
#include "Corvel/Levels/LevelPhase.h"

namespace Ombrix::Corvel::Levels {

// Loads the level's own scene on top of the main scene and adds that scene's stored components
// to the level's blackboard; the next level set-up unloads it again.
class LevelSceneLoadPhase : public LevelPhase {
public:
    void OnLevelReset() override;
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;

private:
    // The enter routine runs inside the phase change, which refuses completions.
    Engine::Routine CompleteOnceEntered();
};

}  // namespace Ombrix::Corvel::Levels
