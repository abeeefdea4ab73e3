/*
 * Reads the scene list file into ordered entries and answers lookups by name and by index. Load
 * reports each problem through its own LoadContext and goes on, so the caller gets a list in every
 * case: empty if the file is unusable, otherwise with the entries that could be read.
 */
#include "Engine/Content/SceneList.h"

#include <fstream>
#include <sstream>

#include "Engine/Content/FieldTraits.h"
#include "Engine/Content/Json.h"
#include "Engine/Content/JsonText.h"
#include "Engine/Content/LoadContext.h"

namespace Engine {

SceneList SceneList::Load(const std::filesystem::path& contentRoot) {
    SceneList list;
    LoadContext ctx(std::string("Scenes/") + kFileName, nullptr);
    std::ifstream in(contentRoot / "Scenes" / kFileName, std::ios::binary);
    if (!in) {
        ctx.Error("", "cannot be read");
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        const Json json = JsonText::Parse(text.str(), error);
        if (json.is_discarded()) {
            // The tests run in this order because a const JSON object must not be indexed with a
            // key it lacks.
            ctx.Error("", error);
        } else if (!json.is_object() || !json.contains("Scenes") || !json["Scenes"].is_array()) {
            ctx.Error("Scenes", "expected a list of {\"Name\": name, \"Enabled\": true|false}");
        } else {
            const Json& scenes = json["Scenes"];
            for (std::size_t i = 0; i < scenes.size(); ++i) {
                const std::string p = LoadContext::Index("Scenes", i);
                if (!scenes[i].is_object() || !scenes[i].contains("Name") || !scenes[i]["Name"].is_string()) {
                    ctx.Error(p, "expected {\"Name\": name, \"Enabled\": true|false}");
                    continue;
                }
                // An entry without "Enabled" counts as enabled.
                Entry e{scenes[i]["Name"].get<std::string>(), true};
                for (const auto& [key, value] : scenes[i].items()) {
                    if (key == "Enabled") FieldTraits<bool>::Read(value, e.enabled, ctx, LoadContext::Join(p, key));
                    else if (key != "Name") ctx.Error(LoadContext::Join(p, key), "unknown field of a scene list entry");
                }
                // The first entry of a name wins. Skipped entries take no index: after a valid, a
                // malformed and another valid entry, the last has index 1, though errors name it
                // Scenes[2].
                if (list.IndexOf(e.name) >= 0) ctx.Error(p, "scene '" + e.name + "' is listed twice");
                else list.entries_.push_back(std::move(e));
            }
        }
    }
    return list;
}

int SceneList::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Any index out of range gives false, so the -1 of IndexOf can be passed in directly.
bool SceneList::IsEnabled(int index) const {
    return index >= 0 && index < static_cast<int>(entries_.size()) && entries_[static_cast<std::size_t>(index)].enabled;
}

}  // namespace Engine
