#pragma once

namespace Engine {

// Shortest: the rotation takes the short way to the end rotation. Full: the Euler angles run
// numerically from the start's to the end's, so 0 -> 360 is a whole turn.
enum class RotateMode { Shortest, Full };

}  // namespace Engine
