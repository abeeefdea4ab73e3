/*
 * Finds problems by really loading the content and listening to the log. A sink collects error
 * messages while a private Runtime reads the scene list, then the assets, then builds each scene
 * file into a scratch scene; missing files and folders are added directly. The content folder is
 * checked first, before there is a sink to remove.
 */
#include "Engine/Content/ContentCheck.h"

#include <algorithm>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneList.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"

namespace fs = std::filesystem;

namespace Engine {

std::vector<std::string> ContentCheck::Run(const fs::path& contentRoot) {
    std::vector<std::string> problems;
    if (!fs::is_directory(contentRoot)) {
        problems.push_back("content folder '" + contentRoot.string() + "' does not exist");
        return problems;
    }
    // A broken file is read again by each asset that refers to it: each problem is listed once.
    const int sink = Log::AddSink([&problems](const LogEntry& e) {
        if (e.level == LogLevel::Error && std::find(problems.begin(), problems.end(), e.message) == problems.end()) {
            problems.push_back(e.message);
        }
    });
    {
        // The inner block destroys the runtime while the sink is still in place, so errors logged
        // on its way down are collected too.
        Runtime runtime;
        AssetDatabase& assets = runtime.GetService<AssetDatabase>();
        // Must come before any load, as the service starts out on the default content root.
        assets.SetContentRoot(contentRoot);
        const SceneList list = SceneList::Load(contentRoot);
        for (std::size_t i = 0; i < list.Entries().size(); ++i) {
            const std::string& name = list.Entries()[i].name;
            if (!fs::is_regular_file(contentRoot / "Scenes" / (name + ".json"))) {
                problems.push_back(std::string("Scenes/") + SceneList::kFileName + ": Scenes[" + std::to_string(i) + "]: no file Scenes/" +
                                   name + ".json");
            }
        }
        if (!fs::is_directory(assets.ResourcesFolder())) problems.push_back("Resources: the asset folder is missing");
        // The result is ignored because a bad file speaks through the log.
        for (const std::string& file : assets.AllAssetFiles()) assets.LoadObject(file);

        std::vector<std::string> scenes;
        if (fs::is_directory(contentRoot / "Scenes")) {
            for (const auto& entry : fs::directory_iterator(contentRoot / "Scenes")) {
                if (entry.path().extension() == ".json" && entry.path().filename() != SceneList::kFileName) {
                    scenes.push_back(entry.path().stem().string());
                }
            }
        }
        // Sorted so the problems come out in the same order on every run.
        std::sort(scenes.begin(), scenes.end());
        for (const std::string& name : scenes) {
            Scene& scratch = runtime.GetScenes().CreateScene("[Check] " + name);
            SceneLoader::BuildInto(contentRoot, name, scratch, &assets);
            // No hook ran on the suspended objects, so none runs on their way out.
            runtime.GetScenes().UnloadNow(scratch);
        }
    }
    Log::RemoveSink(sink);
    return problems;
}

}  // namespace Engine
