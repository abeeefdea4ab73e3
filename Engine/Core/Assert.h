#pragma once

namespace Engine::Detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}

// Invariant check that stays on in every build: prints the condition, message and place, then aborts.
#define ENGINE_ASSERT(condition, message)                                               \
    do {                                                                                \
        if (!(condition)) ::Engine::Detail::AssertFailed(#condition, message, __FILE__, __LINE__); \
    } while (false)
