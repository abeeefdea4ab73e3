/*
 * Works out where the program's data lives and builds file paths inside it. A path given to
 * SetPath wins over the default, which comes from the environment or the user's home folder. Path
 * and FilePath only compute; Ensure and CreateTemporary are what create folders.
 */
#include "Engine/Storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

// A function-local static is built on first use, so callers do not depend on the order of static
// initialisation.
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> path;
    return path;
}

std::filesystem::path HomeFolder() {
    // A relative or empty HOME is skipped, as the result would otherwise depend on the working
    // directory.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    throw std::runtime_error("cannot find the home folder for the data folder; pass --data-dir");
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "lidoro";
    }
    return HomeFolder() / ".local" / "share" / "lidoro";
}

std::filesystem::path DataFolder::Path() { return Override() ? *Override() : DefaultPath(); }

void DataFolder::SetPath(std::filesystem::path path) { Override() = std::move(path); }

void DataFolder::Ensure() {
    const std::filesystem::path path = Path();
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The folder check also catches an existing non-folder for which no error was set.
    if (ec || !std::filesystem::is_directory(path)) {
        throw std::runtime_error("cannot create the data folder '" + path.string() + "': " +
                                 (ec ? ec.message() : std::string("a file is in the way")));
    }
}

std::filesystem::path DataFolder::FilePath(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        throw std::invalid_argument("'" + std::string(fileName) + "' is not a plain file name in the data folder");
    }
    return Path() / std::filesystem::path(fileName);
}

std::filesystem::path DataFolder::CreateTemporary() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lidoro-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so it needs a writable,
    // NUL-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary data folder: " + std::string(std::strerror(errno)));
    }
    return std::filesystem::path(buffer.data());
}

}  // namespace Engine
