#pragma once
#include "Corvel/Levels/InstantPhase.h"

namespace Ombrix::Corvel::Runner {

// Puts the runner back at the start, stopped, and lets every object on the track report its
// touches again (a level played again keeps its scene).
class SetupRunnerPhase : public Levels::InstantPhase {
public:
    void OnAction() override;
};

}  // namespace Ombrix::Corvel::Runner
