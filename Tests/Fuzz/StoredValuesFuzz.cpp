// libFuzzer target for the readers of the game's stored values. The check itself is shared with
// the GoogleTest that replays the corpus under g++ and the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Tests/Scripts/StoredValuesFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    if (!StoredValuesFuzz::ReadEveryKey(data, size, problem)) {
        std::fprintf(stderr, "StoredValuesFuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
