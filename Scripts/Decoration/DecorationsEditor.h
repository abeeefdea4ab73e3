#pragma once
#include "Engine/Core/Component.h"

// Marks a house model's decorations object for the authoring of its decoration places; it holds
// nothing and does nothing while the game runs.
class DecorationsEditor : public Engine::Component {};
