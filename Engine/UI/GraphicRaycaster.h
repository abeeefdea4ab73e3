#pragma once
#include "Engine/Core/Component.h"

namespace Engine {

// A canvas's switch for pointer hits: on the object of a canvas, the canvas's graphics (and
// those of nested canvases without a raycaster of their own) take hits only while this is
// enabled. A canvas without one takes hits as its parent canvas does (a root canvas: always).
class GraphicRaycaster : public Component {};

}  // namespace Engine
