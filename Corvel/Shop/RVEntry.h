#pragma once
#include <cstdint>

namespace Ombrix::Corvel::Shop {

// Whether a category's next item needs a video, and when (local clock ticks) that was last set.
struct RVEntry {
    bool WatchRv = false;
    std::int64_t LastUpdatedTicks = 0;
};

}  // namespace Ombrix::Corvel::Shop
