#pragma once
#include <cstddef>
#include <functional>

namespace Engine {

// Splits a row range over worker threads when the work is large enough to pay for them.
// `rows(first, last)` handles rows [first, last); chunks never overlap.
class RowParallel {
public:
    static constexpr std::size_t kMinTexelsForThreads = 64 * 1024;

    static void For(int firstRow, int lastRow, int rowWidth, const std::function<void(int, int)>& rows);
};

}  // namespace Engine
