#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace Engine {

// Threads kept for data-parallel passes: row kernels (through RowParallel) and solvers that
// split their grid into bands. A pass is split into a fixed number of bands; the calling thread
// and the workers each take the next band nobody has taken until none is left, and Run returns
// once every band is done, so a pass is also a barrier. A worker the system holds back leaves
// its bands to the others instead of stalling the pass. Which thread runs a band never changes
// what the band computes, so results are the same for any thread count.
//
// Lifecycle: the process has one shared pool. The program makes it once at start-up with
// Configure (from --worker-threads, else DefaultThreadCount()); code that never does (tests,
// benchmarks, tools) gets a pool of DefaultThreadCount() threads on first use of Shared().
// Configure joins the old workers, so call it only from the main thread while no pass runs.
// A pool of one thread has no workers: every pass runs on the caller.
class WorkerPool {
public:
    static constexpr int kMaxThreads = 64;
    // At most this many threads unless asked for: row passes stop scaling well beyond it.
    static constexpr int kMaxDefaultThreads = 8;

    // `threadCount` counts the calling thread; clamped to [1, kMaxThreads].
    explicit WorkerPool(int threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int GetThreadCount() const { return threadCount_; }

    // Runs body(band) for each band in [0, bandCount) and returns when all are done. A call
    // made from inside a band, or while another thread's pass runs, runs its bands in order on
    // the caller. An exception thrown by a band is rethrown here once every band has ended.
    template <class F>
    void Run(int bandCount, F&& body) {
        using Body = std::remove_reference_t<F>;
        RunErased(bandCount, const_cast<void*>(static_cast<const void*>(&body)),
                  [](void* b, int band) { (*static_cast<Body*>(b))(band); });
    }

    // The CPUs in the process's affinity mask (what `taskset` allows), at most kMaxDefaultThreads.
    static int DefaultThreadCount();
    static WorkerPool& Shared();
    // Replaces the shared pool by one of `threadCount` threads.
    static void Configure(int threadCount);

private:
    using Call = void (*)(void*, int);
    void RunErased(int bandCount, void* body, Call call);
    // Takes bands of pass `pass` until none is left or another pass has begun.
    void TakeBands(std::uint32_t pass, int bandCount, void* body, Call call);
    void WorkerLoop();

    int threadCount_;
    std::vector<std::thread> workers_;
    std::mutex jobMutex_;  // guards the job fields and error_
    std::atomic<std::uint64_t> generation_{0};
    // The pass's number in the high 32 bits, the next band nobody has taken in the low 32: a
    // worker that wakes late for a pass already over can never take a band of the next one.
    std::atomic<std::uint64_t> claim_{0};
    std::atomic<int> done_{0};  // bands of the current pass finished
    std::atomic<bool> busy_{false};
    bool stop_ = false;
    std::uint32_t pass_ = 0;
    int bandCount_ = 0;
    void* body_ = nullptr;
    Call call_ = nullptr;
    std::exception_ptr error_;
};

}  // namespace Engine
