/*
 * Hands out a pass's bands through one packed atomic counter. RunErased publishes the job under
 * jobMutex_, raises generation_ to wake the workers, takes bands itself through TakeBands as they
 * do, and returns once done_ reaches the band count. busy_ admits one pass at a time to the
 * workers; other calls run inline.
 */
#include "Engine/Threading/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <memory>

namespace Engine {
namespace {

// Waits this many rounds before sleeping: passes come in quick runs (a stroke of stamps), and
// waking a sleeping thread costs more than a short spin.
constexpr int kSpinRounds = 2000;

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Blocks until `value` no longer holds `old`.
template <class T>
T WaitWhileEqual(const std::atomic<T>& value, T old) {
    for (int i = 0; i < kSpinRounds; ++i) {
        const T now = value.load(std::memory_order_acquire);
        if (now != old) return now;
        CpuRelax();
    }
    T now = value.load(std::memory_order_acquire);
    while (now == old) {
        value.wait(old, std::memory_order_acquire);
        now = value.load(std::memory_order_acquire);
    }
    return now;
}

// True while this thread runs bands, so a Run called from inside one goes inline.
thread_local bool tInsidePass = false;

std::mutex gSharedMutex;
std::unique_ptr<WorkerPool> gOwned;
std::atomic<WorkerPool*> gShared{nullptr};

}  // namespace

WorkerPool::WorkerPool(int threadCount) : threadCount_(std::clamp(threadCount, 1, kMaxThreads)) {
    workers_.reserve(static_cast<std::size_t>(threadCount_ - 1));
    for (int i = 1; i < threadCount_; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(jobMutex_);
        // Set together with a new generation, so that a sleeping worker sees a change, wakes and
        // finds the flag.
        stop_ = true;
        generation_.fetch_add(1, std::memory_order_release);
    }
    generation_.notify_all();
    for (auto& t : workers_) t.join();
}

void WorkerPool::TakeBands(std::uint32_t pass, int bandCount, void* body, Call call) {
    const bool outer = tInsidePass;
    tInsidePass = true;
    const auto count = static_cast<std::uint32_t>(bandCount);
    for (;;) {
        std::uint64_t c = claim_.load(std::memory_order_acquire);
        do {
            // With pass 5 and 3 bands the low half goes 0, 1, 2 and stops at 3. The check comes
            // before the increment, so it never carries into the pass number.
            if (static_cast<std::uint32_t>(c >> 32) != pass || static_cast<std::uint32_t>(c) >= count) {
                tInsidePass = outer;
                return;
            }
        } while (!claim_.compare_exchange_weak(c, c + 1, std::memory_order_acq_rel, std::memory_order_acquire));
        try {
            call(body, static_cast<int>(static_cast<std::uint32_t>(c)));
        } catch (...) {
            std::lock_guard lock(jobMutex_);
            // Only the first exception is kept. The band still counts as done below, or the caller
            // would wait forever.
            if (!error_) error_ = std::current_exception();
        }
        if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == bandCount) done_.notify_one();
    }
}

void WorkerPool::RunErased(int bandCount, void* body, Call call) {
    if (bandCount <= 0) return;
    bool idle = false;
    // The exchange comes last, so busy_ is taken only by a call that will really use the workers.
    if (threadCount_ == 1 || bandCount == 1 || tInsidePass || !busy_.compare_exchange_strong(idle, true)) {
        const bool outer = tInsidePass;
        tInsidePass = true;
        try {
            for (int b = 0; b < bandCount; ++b) call(body, b);
        } catch (...) {
            tInsidePass = outer;
            throw;
        }
        tInsidePass = outer;
        return;
    }
    std::uint32_t pass;
    {
        std::lock_guard lock(jobMutex_);
        pass = ++pass_;
        bandCount_ = bandCount;
        body_ = body;
        call_ = call;
        error_ = nullptr;
        done_.store(0, std::memory_order_relaxed);
        claim_.store(static_cast<std::uint64_t>(pass) << 32, std::memory_order_release);
        generation_.fetch_add(1, std::memory_order_release);
    }
    generation_.notify_all();
    TakeBands(pass, bandCount, body, call);
    // The body belongs to the caller, so this must not return while a worker may still be running
    // a band.
    for (int finished = done_.load(std::memory_order_acquire); finished != bandCount;) finished = WaitWhileEqual(done_, finished);
    std::exception_ptr error;
    {
        std::lock_guard lock(jobMutex_);
        // Taken out before busy_ is released, because the next pass clears error_.
        std::swap(error, error_);
    }
    busy_.store(false, std::memory_order_release);
    if (error) std::rethrow_exception(error);
}

void WorkerPool::WorkerLoop() {
    std::uint64_t seen = 0;
    for (;;) {
        // seen starts at 0 like generation_, so a new worker waits until the first pass or the
        // stop.
        WaitWhileEqual(generation_, seen);
        std::uint32_t pass;
        int bandCount;
        void* body;
        Call call;
        {
            // The job is read with its generation under the lock, so a late wake-up never pairs
            // one pass's generation with the next pass's job.
            std::lock_guard lock(jobMutex_);
            if (stop_) return;
            seen = generation_.load(std::memory_order_relaxed);
            pass = pass_;
            bandCount = bandCount_;
            body = body_;
            call = call_;
        }
        TakeBands(pass, bandCount, body, call);
    }
}

int WorkerPool::DefaultThreadCount() {
    int cpus = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) cpus = CPU_COUNT(&set);
    // Used when the affinity mask cannot be read. It may answer 0, which the clamp turns into 1.
    if (cpus <= 0) cpus = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cpus, 1, kMaxDefaultThreads);
}

WorkerPool& WorkerPool::Shared() {
    if (WorkerPool* pool = gShared.load(std::memory_order_acquire)) return *pool;
    std::lock_guard lock(gSharedMutex);
    // Checked again under the lock: another thread may have built the pool in the meantime.
    if (!gOwned) {
        gOwned = std::make_unique<WorkerPool>(DefaultThreadCount());
        gShared.store(gOwned.get(), std::memory_order_release);
    }
    return *gOwned;
}

void WorkerPool::Configure(int threadCount) {
    std::lock_guard lock(gSharedMutex);
    // Cleared before the old pool is destroyed, so Shared() falls through to the mutex and waits
    // for the new one.
    gShared.store(nullptr, std::memory_order_release);
    gOwned.reset();
    gOwned = std::make_unique<WorkerPool>(threadCount);
    gShared.store(gOwned.get(), std::memory_order_release);
}

}  // namespace Engine
