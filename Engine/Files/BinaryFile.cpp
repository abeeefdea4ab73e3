/*
 * Reads and replaces whole files through POSIX descriptors. A write goes to a sibling named with
 * ".tmp" appended, and its order is fixed: write, flush, close, rename, then flush the folder. If
 * writing, flushing or renaming fails, the temporary file is unlinked and the error thrown, with
 * the target left as it was.
 */
#include "Engine/Files/BinaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

std::runtime_error Failure(const char* what, const std::filesystem::path& path, int error) {
    return std::runtime_error(std::string(what) + " '" + path.string() + "': " + std::strerror(error));
}

// Closes the descriptor on every path out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> BinaryFile::ReadAll(const std::filesystem::path& path) {
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        // Only a missing file is an ordinary result; a permission error, for example, still
        // throws.
        if (errno == ENOENT) return std::nullopt;
        throw Failure("cannot open", path, errno);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal arrived before any data was read, so the call is simply repeated.
            if (errno == EINTR) continue;
            throw Failure("cannot read", path, errno);
        }
        // Zero means end of file. A read shorter than the buffer does not, so the loop goes on
        // after one.
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

void BinaryFile::WriteAll(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The inner scope closes the descriptor before the rename. O_TRUNC drops whatever an
        // interrupted earlier write left behind.
        Fd file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (file.fd < 0) throw Failure("cannot create", temporary, errno);
        std::size_t written = 0;
        while (written < bytes.size()) {
            // write may accept only part of the data: if 6 of 10 bytes go out, the next call
            // starts at offset 6 with 4 left.
            const ssize_t n = ::write(file.fd, bytes.data() + written, bytes.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                // Saved first because unlink may overwrite errno.
                const int error = errno;
                ::unlink(temporary.c_str());
                throw Failure("cannot write", temporary, error);
            }
            written += static_cast<std::size_t>(n);
        }
        if (::fsync(file.fd) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            throw Failure("cannot flush", temporary, error);
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw Failure("cannot replace", path, error);
    }
    // The rename itself is durable only once the folder is flushed.
    Fd folder{::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (folder.fd >= 0) ::fsync(folder.fd);
}

}  // namespace Engine
