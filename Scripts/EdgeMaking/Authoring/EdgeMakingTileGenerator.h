#pragma once
#include "Engine/Core/Component.h"

// Marks an object the edge authoring tools work on; no behaviour of its own.
class EdgeMakingTileGenerator : public Engine::Component {};
