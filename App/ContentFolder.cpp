/*
 * Settles which content folder the program uses and which scene it starts with. The folder search
 * returns a path even when no candidate exists, so the scene search is where a missing folder or
 * scene list turns into an error message.
 */
#include "App/ContentFolder.h"

#include <cstdlib>
#include <system_error>

#include "Engine/Content/SceneList.h"
#include "Engine/Core/Log.h"

namespace fs = std::filesystem;

namespace App {

fs::path FindContentFolder(const std::string& given, const char* argv0) {
    if (!given.empty()) return fs::absolute(given);
    if (const char* env = std::getenv("LIDORO_CONTENT_DIR"); env != nullptr && *env != '\0') return fs::absolute(env);
    std::error_code ec;
    // The error_code overload makes a failed lookup count as "not a folder" instead of throwing,
    // so the search moves on.
    if (fs::is_directory("Content", ec)) return fs::absolute("Content");
    if (argv0 != nullptr) {
        const fs::path beside = fs::absolute(argv0).parent_path() / "Content";
        if (fs::is_directory(beside, ec)) return beside;
    }
    return fs::path(LIDORO_SOURCE_DIR) / "Content";
}

std::string FindMainScene(const fs::path& contentRoot, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(contentRoot, ec)) {
        error = "content folder '" + contentRoot.string() + "' not found";
        return {};
    }
    const fs::path listFile = contentRoot / "Scenes" / Engine::SceneList::kFileName;
    if (!fs::is_regular_file(listFile, ec)) {
        error = "the scene list '" + listFile.string() + "' is missing";
        return {};
    }
    // The list logs its own problems; count them to name the cause.
    int errors = 0;
    // The sink holds a reference to the local counter, so it has to be removed before this
    // function returns.
    const int sink = Engine::Log::AddSink([&errors](const Engine::LogEntry& e) {
        if (e.level == Engine::LogLevel::Error) ++errors;
    });
    const Engine::SceneList list = Engine::SceneList::Load(contentRoot);
    Engine::Log::RemoveSink(sink);
    // List order decides: with the first entry disabled and the next two enabled, the second one's
    // name is returned.
    for (const auto& entry : list.Entries())
        if (entry.enabled) return entry.name;
    error = errors > 0 ? "the scene list '" + listFile.string() + "' cannot be used (see the errors above)"
                       : "the scene list '" + listFile.string() + "' has no enabled scene";
    return {};
}

}  // namespace App
