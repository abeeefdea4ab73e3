#pragma once
#include <filesystem>
#include <string>

namespace App {

// Where the program reads its content: the --content-dir folder when given, else
// $LIDORO_CONTENT_DIR, else ./Content (started from the repository root), else Content beside
// the executable, else the source tree's Content (started from a build folder).
std::filesystem::path FindContentFolder(const std::string& given, const char* argv0);

// The first enabled scene of the content's scene list. Empty, with `error` naming the cause,
// when the folder, the list or an enabled scene is missing.
std::string FindMainScene(const std::filesystem::path& contentRoot, std::string& error);

}  // namespace App
