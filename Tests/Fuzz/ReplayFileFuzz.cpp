// libFuzzer target for the recorded-run reader. The check itself is shared with the GoogleTest
// that replays the corpus under g++ and the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Tests/Engine/Input/ReplayFileFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    if (!ReplayFuzz::RoundTrip(data, size, problem)) {
        std::fprintf(stderr, "ReplayFileFuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
