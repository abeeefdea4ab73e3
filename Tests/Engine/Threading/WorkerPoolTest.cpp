#include <gtest/gtest.h>

#include <atomic>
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

TEST(WorkerPool, EveryBandRunsOnceAndTheWorkIsSharedOut) {
    for (const int threads : {1, 2, 3, 8}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.GetThreadCount(), threads);
        for (const int bands : {1, 2, 7, 64}) {
            // Many passes in a row: a pass must never start while a worker still runs the last.
            for (int pass = 0; pass < 50; ++pass) {
                std::vector<std::atomic<int>> runs(static_cast<std::size_t>(bands));
                std::vector<std::thread::id> ranOn(static_cast<std::size_t>(bands));
                pool.Run(bands, [&](int b) {
                    runs[static_cast<std::size_t>(b)].fetch_add(1);
                    ranOn[static_cast<std::size_t>(b)] = std::this_thread::get_id();
                });
                for (int b = 0; b < bands; ++b) ASSERT_EQ(runs[static_cast<std::size_t>(b)].load(), 1) << threads << " threads, band " << b;
                EXPECT_EQ(ranOn[0], std::this_thread::get_id()) << "band 0 runs on the caller";
                if (threads > 1 && bands > 1) {
                    EXPECT_NE(ranOn[1], std::this_thread::get_id()) << "band 1 runs on a worker";
                }
            }
        }
    }
}

TEST(WorkerPool, PassInsideABandRunsOnItsThreadAndErrorsComeBack) {
    WorkerPool pool(4);
    std::atomic<int> inner{0};
    pool.Run(4, [&](int) { pool.Run(3, [&](int) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 12);

    std::atomic<int> finished{0};
    EXPECT_THROW(pool.Run(8,
                          [&](int b) {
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
        RenderTexture canvas(600, 500, TextureFormat::RGBAFloat);
        canvas.Fill(Color(0.5f, 0.1f, 0.7f, 0.25f));
        Graphics::Blit(nullptr, canvas, m);
        Graphics::Blit(nullptr, canvas, m);  // over its own output too
        ASSERT_GT(RowParallel::BandCount(canvas.GetHeight(), canvas.GetWidth()), threads > 1 ? 1 : 0) << "the stamp is split";
        results.push_back(canvas.Floats());
    }
    WorkerPool::Configure(WorkerPool::DefaultThreadCount());
    for (std::size_t i = 1; i < results.size(); ++i) EXPECT_TRUE(results[i] == results[0]) << "thread count #" << i;
}

}  // namespace
