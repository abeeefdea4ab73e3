#pragma once
#include "Engine/Core/Component.h"

// Marks a decoration template for trying it at the places being authored; it holds nothing and
// does nothing while the game runs.
class DecorationPlacementEditor : public Engine::Component {};
