#pragma once
#include <cstdint>

namespace Ombrix::Corvel::UI {

// How a selector button is locked: not at all, until the game unlocks the item, or behind a
// rewarded video.
enum class SelectorLockType : std::int32_t { None = 0, Progression = 1, RV = 2 };

}  // namespace Ombrix::Corvel::UI
