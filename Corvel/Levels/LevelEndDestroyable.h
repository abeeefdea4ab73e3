#pragma once
#include "Engine/Core/Component.h"

namespace Ombrix::Corvel::Levels {

// Marks a scene object made for one play: the controller destroys it at the next level set-up.
class LevelEndDestroyable : public Engine::Component {};

}  // namespace Ombrix::Corvel::Levels
