/*
 * Runs a row function over a range in contiguous bands on threads started for the call; the
 * calling thread takes the first band, then joins the rest, which hold `rows` by reference.
 */
#include "Engine/Render/RowParallel.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace Engine {

void RowParallel::For(int firstRow, int lastRow, int rowWidth, const std::function<void(int, int)>& rows) {
    const int count = lastRow - firstRow;
    if (count <= 0 || rowWidth <= 0) return;
    const std::size_t texels = static_cast<std::size_t>(count) * static_cast<std::size_t>(rowWidth);
    const int hw = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int workers = std::min({hw, 8, count / 8});
    if (texels < kMinTexelsForThreads || workers < 2) {
        rows(firstRow, lastRow);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(workers - 1));
    // Rounded up so the bands cover every row: 100 rows on 8 workers give a step of 13, and the
    // last band has 9.
    const int step = (count + workers - 1) / workers;
    for (int w = 1; w < workers; ++w) {
        const int a = firstRow + w * step, b = std::min(lastRow, a + step);
        if (a < b) threads.emplace_back([&rows, a, b] { rows(a, b); });
    }
    rows(firstRow, std::min(lastRow, firstRow + step));
    for (auto& t : threads) t.join();
}

}  // namespace Engine
