#pragma once
#include <string>

#include "Engine/Core/Component.h"

// Names where the edge tile meshes of a pool template are exported to; no behaviour in the game.
class EdgeTilesExporter : public Engine::Component {
public:
    std::string path;
    std::string fileName;
};
