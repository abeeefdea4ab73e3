#pragma once
#include <map>
#include <vector>

#include "Engine/Content/ClassRef.h"
#include "Engine/Core/Ref.h"
#include "Kerno/Singleton.h"

namespace Ombrix::Corvel::Levels {

class LevelPhase;
class PhaseComponent;

// The phase components of every timed phase class, for the whole program run. Entries are only
// ever added; components that are gone are left out of lookups.
class PhaseComponentRegistry : public Kerno::Singleton<PhaseComponentRegistry> {
public:
    // Throws std::invalid_argument when the class is not LevelPhase or derived from it.
    void RegisterPhaseComponent(const Engine::ClassRef& phaseType, PhaseComponent& phaseComponent);
    // The live components registered for exactly the phase's own class (not its bases).
    std::vector<PhaseComponent*> GetComponentsForPhase(const LevelPhase& levelPhase) const;

private:
    std::map<const Engine::TypeInfo*, std::vector<Engine::Ref<PhaseComponent>>> levelPhaseComponents;
};

}  // namespace Ombrix::Corvel::Levels
