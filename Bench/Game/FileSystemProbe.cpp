// Kept apart from the C library's headers on purpose: the definitions below replace its
// declarations of the same functions in this program.
#include "Bench/Game/FileSystemProbe.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <atomic>
#include <cstdarg>

// Puts this program's own versions of nine C library file functions in front of the real ones.
// Each looks up the real function on its first call, adds to a shared total if counting is on,
// then passes the call on and returns its result. Start() and Stop() open and close the counted
// span, and Calls() reads the total.
struct stat;
struct __dirstream;
struct _IO_FILE;

namespace {

// Constant-initialised, so calls made before main() find a valid flag and go uncounted.
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> calls{0};

void Count() {
    if (counting.load(std::memory_order_relaxed)) calls.fetch_add(1, std::memory_order_relaxed);
}

// RTLD_NEXT skips this program's definition; a plain lookup would find the wrapper itself and
// recurse without end.
template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace BenchSupport {

void FileSystemProbe::Start() {
    // Zeroed before the flag goes up, so no newly counted call is wiped.
    calls = 0;
    counting = true;
}
void FileSystemProbe::Stop() { counting = false; }
std::uint64_t FileSystemProbe::Calls() { return calls; }

}  // namespace BenchSupport

extern "C" {

int stat(const char* path, struct stat* out) {
    static auto next = Next<int (*)(const char*, struct stat*)>("stat");
    // Counted before forwarding, so failed calls count too.
    Count();
    return next(path, out);
}

int lstat(const char* path, struct stat* out) {
    static auto next = Next<int (*)(const char*, struct stat*)>("lstat");
    Count();
    return next(path, out);
}

int open(const char* path, int flags, ...) {
    static auto next = Next<int (*)(const char*, int, ...)>("open");
    unsigned mode = 0;
    // With these bits clear the caller need not pass a mode, so none is read and 0 is forwarded.
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, unsigned);
        va_end(args);
    }
    Count();
    return next(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    static auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    unsigned mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, unsigned);
        va_end(args);
    }
    Count();
    return next(dir, path, flags, mode);
}

_IO_FILE* fopen(const char* path, const char* mode) {
    static auto next = Next<_IO_FILE* (*)(const char*, const char*)>("fopen");
    Count();
    return next(path, mode);
}

_IO_FILE* fopen64(const char* path, const char* mode) {
    static auto next = Next<_IO_FILE* (*)(const char*, const char*)>("fopen64");
    Count();
    return next(path, mode);
}

__dirstream* opendir(const char* path) {
    static auto next = Next<__dirstream* (*)(const char*)>("opendir");
    Count();
    return next(path);
}

long readlink(const char* path, char* buffer, unsigned long size) {
    static auto next = Next<long (*)(const char*, char*, unsigned long)>("readlink");
    Count();
    return next(path, buffer, size);
}

char* realpath(const char* path, char* resolved) {
    static auto next = Next<char* (*)(const char*, char*)>("realpath");
    Count();
    return next(path, resolved);
}

}  // extern "C"
