#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

// Whole-file reads and crash-safe whole-file writes.
class BinaryFile {
public:
    // The file's bytes, or nothing when the file does not exist. Any other failure throws
    // std::runtime_error naming the path.
    static std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path);
    // Replaces the file with `bytes`: written to a temporary file beside it, flushed to disk and
    // renamed over the old one, so a crash leaves either the old or the new file, never a mix.
    // Throws std::runtime_error naming the path.
    static void WriteAll(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
};

}  // namespace Engine
