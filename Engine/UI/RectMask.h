#pragma once
#include "Engine/Core/Component.h"

namespace Engine {

// Clips everything under its object to its RectTransform's rectangle: outside it nothing is
// drawn and nothing takes pointer hits.
class RectMask : public Component {};

}  // namespace Engine
