/*
 * Runs one block of bytes through the content check in the shapes a shipped JSON file can take.
 * LoadAsEveryClass empties a scratch folder, writes the raw bytes into it and, for a JSON object,
 * adds copies that differ in class or place, then calls the check once over the whole folder. The
 * class names come from a scan of the shipped content made for the first JSON object; they and the
 * folder path are kept until the process ends.
 */
#include "Tests/Scripts/ContentReadersFuzzEntry.h"

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Content/ContentCheck.h"
#include "Engine/Core/Log.h"

namespace ContentFuzz {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Both lists are filled from sets, so they are sorted and free of duplicates, and an asset class
// keeps its index for a given content tree.
struct Classes {
    std::vector<std::string> assets;
    std::vector<std::string> components;
};

// Descends through Children to any depth. Entries of the wrong shape are skipped, so odd content
// shortens the list and does not throw.
void CollectComponents(const json& object, std::set<std::string>& out) {
    if (!object.is_object()) return;
    if (auto it = object.find("Components"); it != object.end() && it->is_array()) {
        for (const json& c : *it) {
            if (c.is_object() && c.contains("Class") && c["Class"].is_string()) out.insert(c["Class"].get<std::string>());
        }
    }
    if (auto it = object.find("Children"); it != object.end() && it->is_array()) {
        for (const json& child : *it) CollectComponents(child, out);
    }
}

// Every class the shipped content names, split by where it names it: the assets' classes, and
// the components of its scenes and templates.
const Classes& ShippedClasses() {
    static const Classes classes = [] {
        std::set<std::string> assets, components;
        const fs::path content = fs::path(LIDORO_SOURCE_DIR) / "Content";
        for (const auto& e : fs::recursive_directory_iterator(content)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            std::ifstream in(e.path(), std::ios::binary);
            // With exceptions off, a failed parse gives a discarded value, which is no object, so
            // the next line skips the file.
            const json j = json::parse(in, nullptr, false);
            if (!j.is_object()) continue;
            if (j.contains("Class") && j["Class"].is_string()) assets.insert(j["Class"].get<std::string>());
            if (j.contains("Root")) CollectComponents(j["Root"], components);
            if (auto it = j.find("Objects"); it != j.end() && it->is_array()) {
                for (const json& object : *it) CollectComponents(object, components);
            }
        }
        return Classes{{assets.begin(), assets.end()}, {components.begin(), components.end()}};
    }();
    return classes;
}

// One scratch content folder per process, emptied before each input and removed at exit.
const fs::path& Folder() {
    struct Scratch {
        // The process id in the name keeps processes running side by side from emptying each
        // other's folder.
        fs::path path = fs::temp_directory_path() / ("lidoro-content-fuzz-" + std::to_string(::getpid()));
        ~Scratch() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const Scratch scratch;
    return scratch.path;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The replace handler substitutes invalid UTF-8 where the default one would throw, and the callers
// dump outside their try block.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

bool LoadAsEveryClass(const std::uint8_t* data, std::size_t size, std::string& problem) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path& root = Folder();
    std::error_code ignored;
    // Files left from the previous input would add their messages to this one's. Write creates the
    // folders again.
    fs::remove_all(root, ignored);
    Write(root / "Scenes/SceneList.json", R"({"Scenes": [{"Name": "Fuzz", "Enabled": true}]})");
    Write(root / "Scenes/Fuzz.json", bytes);
    Write(root / "Resources/Fuzz/AsItself.json", bytes);

    json j = json::parse(bytes, nullptr, false);
    if (j.is_object()) {
        const Classes& classes = ShippedClasses();
        for (std::size_t i = 0; i < classes.assets.size(); ++i) {
            j["Class"] = classes.assets[i];
            Write(root / ("Resources/Fuzz/Asset" + std::to_string(i) + ".json"), Dump(j));
        }
        json components = json::array();
        for (const std::string& name : classes.components) {
            // Replaces the class left by the asset loop; push_back copies j, so each component
            // keeps its own name.
            j["Class"] = name;
            components.push_back(j);
        }
        Write(root / "Resources/Fuzz/Components.json",
              Dump(json{{"Class", "Template"}, {"Root", {{"Name", "Fuzz"}, {"Components", components}}}}));
        // j still carries the last class given to it, and the root object is written without one.
        j.erase("Class");
        Write(root / "Resources/Fuzz/Root.json", Dump(json{{"Class", "Template"}, {"Root", j}}));
    }

    // The readers report through the log; the check collects the errors itself.
    const Engine::LogLevel stderrLevel = Engine::Log::GetStderrLevel();
    Engine::Log::SetStderrLevel(Engine::LogLevel::Off);
    std::vector<std::string> problems;
    bool threw = false;
    try {
        problems = Engine::ContentCheck::Run(root);
    } catch (const std::exception& e) {
        problem = std::string("a reader threw: ") + e.what();
        threw = true;
    } catch (...) {
        problem = "a reader threw something that is no exception";
        threw = true;
    }
    // Restored ahead of each return below, so a throwing reader does not leave the log silenced.
    Engine::Log::SetStderrLevel(stderrLevel);
    if (threw) return false;
    // Judged on the original bytes: [] parses but is an array, and empty input does not parse, so
    // both need at least one message. An object may pass with none.
    if (!json::parse(bytes, nullptr, false).is_object() && problems.empty()) {
        problem = "a file that is no JSON object was not reported";
        return false;
    }
    return true;
}

}  // namespace ContentFuzz
