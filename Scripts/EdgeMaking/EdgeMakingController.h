#pragma once
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

class EdgeMakingTilesProperties;

// On the house model: passes the chosen edge style to the pool's stones, which listen to the
// static event, so the stones need no reference to the house or the phase.
class EdgeMakingController : public Engine::Component {
public:
    static inline Engine::Event<const EdgeMakingTilesProperties*> OnSetEdgeTiles;
    // Raised after OnSetEdgeTiles; content may wire it as well.
    Engine::PersistentEvent<> OnEdgeTilesPlaced;

    void SetEdgeTiles(const EdgeMakingTilesProperties* tileProperties);
};
