#pragma once
#include <filesystem>
#include <string_view>

namespace Engine {

// The application's persistent data folder: saved settings, the key-value store, queued
// notifications. One per process; the program sets it from --data-dir or --fresh, tests set a
// temporary one.
class DataFolder {
public:
    // $XDG_DATA_HOME/lidoro when XDG_DATA_HOME is an absolute path, else ~/.local/share/lidoro.
    static std::filesystem::path DefaultPath();

    // The folder in use: DefaultPath() until SetPath is called.
    static std::filesystem::path Path();
    static void SetPath(std::filesystem::path path);

    // Creates the folder (and its parents) when missing. Throws std::runtime_error when it
    // cannot be created.
    static void Ensure();

    // A file directly inside the folder. The name comes from code or data, so anything that could
    // leave the folder (separators, "..", an empty or absolute name, NUL) throws
    // std::invalid_argument.
    static std::filesystem::path FilePath(std::string_view fileName);

    // A new, empty folder "lidoro-XXXXXX" in the system's temporary directory, for --fresh runs and
    // tests. Throws std::runtime_error when none can be made.
    static std::filesystem::path CreateTemporary();
};

}  // namespace Engine
