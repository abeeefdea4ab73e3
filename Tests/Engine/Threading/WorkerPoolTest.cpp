/*
 * Checks that a worker pool runs each band of a pass exactly once, shares bands between threads,
 * copes with nested passes and exceptions, and that drawing split into rows gives the same result
 * for the thread counts tried. Bands report through atomics that live on the test's stack, which
 * works only because Run returns after the last band has finished. Tests of the row code set the
 * thread count of a process-wide pool and put the default back at the end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RowParallel.h"
#include "Engine/Threading/WorkerPool.h"

using namespace Engine;

namespace {

TEST(WorkerPool, EveryBandRunsOnce) {
    for (const int threads : {1, 2, 3, 8}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.GetThreadCount(), threads);
        for (const int bands : {1, 2, 7, 64}) {
            // Many passes in a row: a pass must never start while a worker still runs the last.
            for (int pass = 0; pass < 50; ++pass) {
                // The counters are new for each pass, so a band that ran late would miss its count
                // or touch freed memory.
                std::vector<std::atomic<int>> runs(static_cast<std::size_t>(bands));
                pool.Run(bands, [&](int b) { runs[static_cast<std::size_t>(b)].fetch_add(1); });
                for (int b = 0; b < bands; ++b) ASSERT_EQ(runs[static_cast<std::size_t>(b)].load(), 1) << threads << " threads, band " << b;
            }
        }
    }
}

// Waits until `done` holds, for at most a few seconds (so a broken pool fails instead of hanging).
template <class Done>
bool WaitFor(Done done) {
    // Uses the steady clock, so a change of the system time cannot shorten or stretch the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(WorkerPool, TwoBandsRunAtOnceOnTwoThreads) {
    // Each band waits for the other to start: one thread alone could never finish the pass.
    WorkerPool pool(2);
    for (int pass = 0; pass < 20; ++pass) {
        std::atomic<int> started{0};
        std::atomic<bool> timedOut{false};
        pool.Run(2, [&](int) {
            started.fetch_add(1);
            // A timeout is only noted here and asserted after Run has returned, so the band itself
            // still ends normally.
            if (!WaitFor([&] { return started.load() == 2; })) timedOut = true;
        });
        ASSERT_FALSE(timedOut.load()) << "pass " << pass;
    }
}

TEST(WorkerPool, AHeldBackWorkersBandsGoToTheOtherThreads) {
    // The first band a worker takes holds it until every other band is done: the caller must
    // take the bands that worker would otherwise have run after it.
    constexpr int kBands = 8;
    WorkerPool pool(2);
    const std::thread::id caller = std::this_thread::get_id();
    for (int pass = 0; pass < 20; ++pass) {
        std::atomic<int> finished{0};
        std::atomic<bool> held{false}, timedOut{false};
        std::vector<std::atomic<int>> runs(kBands);
        pool.Run(kBands, [&](int b) {
            bool expected = false;
            // The thread check comes first, so the caller never claims the hold, and the exchange
            // lets just one worker band claim it. If the caller happens to take every band,
            // nothing is held and the pass still counts.
            if (std::this_thread::get_id() != caller && held.compare_exchange_strong(expected, true)) {
                // Waits for 7 of the 8, since the held band adds itself only afterwards. With a
                // fixed split of 4 bands per thread the count would stop at 4 and the wait would
                // time out.
                if (!WaitFor([&] { return finished.load() == kBands - 1; })) timedOut = true;
            }
            runs[static_cast<std::size_t>(b)].fetch_add(1);
            finished.fetch_add(1);
        });
        ASSERT_FALSE(timedOut.load()) << "pass " << pass;
        for (int b = 0; b < kBands; ++b) ASSERT_EQ(runs[static_cast<std::size_t>(b)].load(), 1) << "pass " << pass << ", band " << b;
    }
}

TEST(WorkerPool, PassInsideABandRunsOnItsThreadAndErrorsComeBack) {
    WorkerPool pool(4);
    std::atomic<int> inner{0};
    // Each of 4 outer bands starts 3 inner ones, 12 in all. If inner passes waited for workers
    // that are themselves busy with outer bands, this could hang.
    pool.Run(4, [&](int) { pool.Run(3, [&](int) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 12);

    std::atomic<int> finished{0};
    EXPECT_THROW(pool.Run(8,
                          [&](int b) {
                              // Band 5 throws before counting, so the other bands add up to 7. The
                              // exception must reach the caller only after they are done.
                              if (b == 5) throw std::runtime_error("band failed");
                              finished.fetch_add(1);
                          }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 7) << "the other bands ran to the end";
    std::atomic<int> after{0};
    pool.Run(4, [&](int) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 4) << "the pool works after a failed pass";
}

TEST(WorkerPool, RowBandsCoverEveryRowOnceWhateverTheThreadCount) {
    for (const int threads : {1, 2, 5}) {
        WorkerPool::Configure(threads);
        std::vector<int> hits(1000, 0);
        RowParallel::For(3, 1000, 4096, [&](int a, int b) {
            // A band is the half-open range from a to b. Plain ints are enough because no two
            // bands share a row; an overlap or gap would show as a count other than 1. Rows 0 to 2
            // lie before the start and stay 0.
            for (int y = a; y < b; ++y) ++hits[static_cast<std::size_t>(y)];
        });
        for (int y = 0; y < 1000; ++y) ASSERT_EQ(hits[static_cast<std::size_t>(y)], y >= 3 ? 1 : 0) << threads << " threads, row " << y;
    }
    WorkerPool::Configure(WorkerPool::DefaultThreadCount());
}

TEST(WorkerPool, StampIsBitwiseTheSameForAnyThreadCount) {
    Material m(Shader::Find(BuiltinShaders::kStamp));
    m.SetVector("_From", {0.2f, 0.3f, 0, 0});
    m.SetVector("_To", {0.7f, 0.65f, 0, 0});
    m.SetFloat("_Radius", 0.3f);
    m.SetFloat("_Opacity", 0.6f);
    m.SetColor("_PaintColor", Color(0.3f, 0.9f, 0.2f, 1.0f));
    std::vector<std::vector<float>> results;
    for (const int threads : {1, 2, 3, 8}) {
        WorkerPool::Configure(threads);
        // A new canvas with the same fill for each thread count, so the results differ only if the
        // splitting changes them.
        RenderTexture canvas(600, 500, TextureFormat::RGBAFloat);
        canvas.Fill(Color(0.5f, 0.1f, 0.7f, 0.25f));
        Graphics::Blit(nullptr, canvas, m);
        Graphics::Blit(nullptr, canvas, m);  // over its own output too
        // Requires at least 2 bands when there is more than one thread. If the work were not
        // split, the comparison below would pass without testing anything.
        ASSERT_GT(RowParallel::BandCount(canvas.GetHeight(), canvas.GetWidth()), threads > 1 ? 1 : 0) << "the stamp is split";
        results.push_back(canvas.Floats());
    }
    WorkerPool::Configure(WorkerPool::DefaultThreadCount());
    // Compared with the single-thread result and with no tolerance, so even a tiny rounding
    // difference fails.
    for (std::size_t i = 1; i < results.size(); ++i) EXPECT_TRUE(results[i] == results[0]) << "thread count #" << i;
}

}  // namespace
