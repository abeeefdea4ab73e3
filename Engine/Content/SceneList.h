#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// The ordered list of the game's scenes, Content/Scenes/SceneList.json:
//   {"Scenes": [{"Name": "Main", "Enabled": true}, ...]}
// A scene's build index is its position in the list; its file is Scenes/<Name>.json.
class SceneList {
public:
    struct Entry {
        std::string name;
        bool enabled = true;
    };

    static constexpr const char* kFileName = "SceneList.json";

    // Reads the list of a content folder; problems are logged as content errors.
    static SceneList Load(const std::filesystem::path& contentRoot);

    const std::vector<Entry>& Entries() const { return entries_; }
    // -1 when the scene is not in the list.
    int IndexOf(const std::string& name) const;
    bool IsEnabled(int index) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace Engine
