#include "Engine/Routines/RoutineFrameAllocator.h"

#include <array>
#include <new>

namespace Engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;       // up to 4 KiB
constexpr std::size_t kKeptPerClass = 256;  // beyond this, freed blocks go back to the heap

struct FreeBlock {
    FreeBlock* next;
};

struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};
    ~FreeLists() {
        for (FreeBlock* head : heads) {
            while (head != nullptr) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

// The size class of a block, or kClasses when it is too big to keep.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

}  // namespace

void* RoutineFrameAllocator::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kRecycle || c >= kClasses) return ::operator new(size);
    FreeLists& lists = Lists();
    if (FreeBlock* block = lists.heads[c]) {
        lists.heads[c] = block->next;
        --lists.counts[c];
        return block;
    }
    // Every block of a class has the class's full size, so any of them can serve a later request.
    return ::operator new((c + 1) * kStep);
}

void RoutineFrameAllocator::Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    const std::size_t c = ClassOf(size);
    if (!kRecycle || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    FreeLists& lists = Lists();
    if (lists.counts[c] >= kKeptPerClass) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[c];
    lists.heads[c] = free;
    ++lists.counts[c];
}

}  // namespace Engine
