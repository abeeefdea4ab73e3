#pragma once
#include <cstdint>

namespace BenchSupport {

// Counts the calls this process makes into the C library's file-system functions (stat, lstat,
// open, openat, fopen, opendir, readlink, realpath) while counting is on. The functions are
// interposed in the benchmark program and forward to the C library.
class FileSystemProbe {
public:
    static void Start();
    static void Stop();
    static std::uint64_t Calls();
};

}  // namespace BenchSupport
