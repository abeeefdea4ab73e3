#pragma once
#include <cstddef>

namespace Engine {

// Memory for routine frames and started-routine records, kept for reuse: a routine started on
// every tap or burst would otherwise cost heap allocations each time. Freed blocks wait in
// per-size lists of the thread that freed them (64-byte steps up to 4 KiB; larger ones go to the
// heap). Sanitizer builds use the heap directly, so use after free stays visible there.
class RoutineFrameAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;

    // For std::allocate_shared.
    template <class T>
    struct Allocator {
        using value_type = T;
        Allocator() = default;
        template <class U>
        Allocator(const Allocator<U>&) noexcept {}
        T* allocate(std::size_t n) { return static_cast<T*>(RoutineFrameAllocator::Allocate(n * sizeof(T))); }
        void deallocate(T* p, std::size_t n) noexcept { RoutineFrameAllocator::Free(p, n * sizeof(T)); }
        template <class U>
        bool operator==(const Allocator<U>&) const noexcept {
            return true;
        }
    };
};

}  // namespace Engine
