// libFuzzer target for the content readers: the bytes loaded as every content class in turn. The
// check itself is shared with the GoogleTest that replays the corpus under g++ and the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Tests/Scripts/ContentReadersFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    if (!ContentFuzz::LoadAsEveryClass(data, size, problem)) {
        std::fprintf(stderr, "ContentReadersFuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
