/*
 * Replaces the global operator new and delete with malloc and free so that tests can see how large
 * a single allocation gets. Each non-aligned new goes through Allocate, which notes the size while
 * a probe is alive on the calling thread. Both variables are per thread, so allocations on other
 * threads don't count.
 */
#include "Tests/Engine/Files/AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int gDepth = 0;
thread_local std::size_t gLargest = 0;

void* Allocate(std::size_t size) {
    if (gDepth > 0 && size > gLargest) gLargest = size;
    // malloc(0) may return null, but operator new must not, so a zero size asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace TestSupport {

AllocationProbe::AllocationProbe() {
    ++gDepth;
    // The maximum is shared by nested probes: starting an inner one also clears what the outer one
    // has seen.
    gLargest = 0;
}
AllocationProbe::~AllocationProbe() { --gDepth; }
std::size_t AllocationProbe::Largest() const { return gLargest; }

}  // namespace TestSupport

// Every non-aligned form is replaced, so each allocation is freed by the matching function.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
