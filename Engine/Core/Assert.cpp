/*
 * Reports a failed invariant on stderr and ends the process, flushing first because abort need not
 * flush streams.
 */
#include "Engine/Core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Engine::Detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "assertion failed: %s\n  %s\n  at %s:%d\n", condition, message, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace Engine::Detail
