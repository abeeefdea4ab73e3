#pragma once
#include <memory>
#include <string>

#include "Engine/Content/Template.h"
#include "Engine/Core/Component.h"

namespace Ombrix::Corvel::Runner {

// Builds the straight track along +z from its own position while enabled: PathLength tiles of
// PathTileSize, the last one the finish tile.
class PathController : public Engine::Component {
public:
    std::shared_ptr<Engine::Template> PathTile;
    std::shared_ptr<Engine::Template> PathFinish;
    float PathTileSize = 0.0f;
    int PathLength = 0;

    // Clears the old track first. A track that could never be finished (no finish tile, no tile
    // for the others, no length, a tile length of zero or less) is one error and builds nothing.
    void CreatePath();
    // Destroys the tiles, the last first: at the end of the frame.
    void ClearPath();

protected:
    void OnEnable() override { CreatePath(); }
    void OnDisable() override { ClearPath(); }

private:
    // The problem that keeps the track from being built, or empty.
    std::string Problem() const;
};

}  // namespace Ombrix::Corvel::Runner
