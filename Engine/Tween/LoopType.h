#pragma once

namespace Engine {

// How a tween repeats: from the start each time, back and forth, or each loop continuing from
// where the last one ended (the change is added again).
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace Engine
