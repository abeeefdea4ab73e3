#pragma once
#include <algorithm>
#include <cstddef>

#include "Engine/Threading/WorkerPool.h"

namespace Engine {

// Splits a row range into fixed bands run on the shared worker pool when the work is large
// enough to pay for it; smaller work runs on the calling thread. `rows(first, last)` handles
// rows [first, last); bands never overlap, and every row is handled once whatever the thread
// count, so row kernels give the same texels on any machine.
class RowParallel {
public:
    static constexpr std::size_t kMinTexelsForThreads = 64 * 1024;
    static constexpr int kMinRowsPerBand = 8;
    // Threads take bands as they come free: a few bands each lets the others share out the rows
    // of a thread the system holds back.
    static constexpr int kBandsPerThread = 4;

    // How many bands a pass of `rowCount` rows of `rowWidth` texels is split into (1: run on the
    // caller). Only large passes look at the pool.
    static int BandCount(int rowCount, int rowWidth) {
        if (rowCount <= 0 || rowWidth <= 0) return 0;
        if (static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(rowWidth) < kMinTexelsForThreads) return 1;
        return std::max(1, std::min(WorkerPool::Shared().GetThreadCount() * kBandsPerThread, rowCount / kMinRowsPerBand));
    }

    template <class Rows>
    static void For(int firstRow, int lastRow, int rowWidth, Rows&& rows) {
        const int count = lastRow - firstRow;
        const int bands = BandCount(count, rowWidth);
        if (bands <= 0) return;
        if (bands == 1) {
            rows(firstRow, lastRow);
            return;
        }
        WorkerPool::Shared().Run(bands, [&](int band) {
            const long long c = count;
            rows(firstRow + static_cast<int>(c * band / bands), firstRow + static_cast<int>(c * (band + 1) / bands));
        });
    }
};

}  // namespace Engine
