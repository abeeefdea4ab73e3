#pragma once
#include <cstdint>
#include <filesystem>

namespace Engine {

// The hash of a content folder: every regular file's path below the folder and its bytes, in
// path order, so the same content gives the same hash wherever it is checked out. A recording
// made on other content is refused by it.
class ContentHash {
public:
    // Throws std::filesystem::filesystem_error when the folder cannot be read.
    static std::uint64_t OfFolder(const std::filesystem::path& folder);
};

}  // namespace Engine
