/*
 * Prepares the edge tiles of one pool template and saves the result as a template file. The
 * template is loaded, its tile sets are changed in place on the prototype, and the whole hierarchy
 * is then written out again. Nothing is written unless the template loads and holds at least one
 * tile set.
 */
#include "App/EdgeTileAuthoring.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/HierarchyWriter.h"
#include "Engine/Content/Json.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/EdgeMaking/EdgeMakingTilesAsset.h"

namespace App {

int AuthorEdgeTiles(const std::string& templatePath, const std::string& outputPath) {
    Engine::Runtime runtime;
    Engine::AssetDatabase& assets = runtime.GetService<Engine::AssetDatabase>();
    assets.SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
    std::string path = templatePath;
    // Both "Models/A/B" and "Models/A/B.json" are accepted; the extension is dropped because
    // assets are loaded without it and the target below adds it again.
    if (std::filesystem::path(path).extension() == ".json") path = std::filesystem::path(path).replace_extension().string();
    std::shared_ptr<Engine::Template> pool = assets.Load<Engine::Template>(path);
    if (pool == nullptr || pool->GetRoot() == nullptr) {
        std::fprintf(stderr, "lidoro: --author-edge-tiles: '%s' is not a template under %s\n", templatePath.c_str(),
                     assets.ResourcesFolder().string().c_str());
        return 1;
    }
    // The dormant prototype: no hook runs, so nothing is hidden or re-parented before writing.
    Engine::SceneObject* root = pool->GetRoot();
    const std::vector<EdgeMakingTilesAsset*> tileSets = root->GetComponentsInChildren<EdgeMakingTilesAsset>(true);
    if (tileSets.empty()) {
        std::fprintf(stderr, "lidoro: --author-edge-tiles: template '%s' has no EdgeMakingTilesAsset\n", templatePath.c_str());
        return 1;
    }
    for (EdgeMakingTilesAsset* tileSet : tileSets) {
        for (EdgeMakingTile& tile : tileSet->edgeMakingTiles) {
            // A tile whose transform reference is empty keeps the base position and scale it
            // already had.
            if (const Engine::Transform* t = tile.TileTransform.Get()) {
                tile.BasePosition = t->GetLocalPosition();
                tile.BaseScale = t->GetLocalScale();
            }
        }
        tileSet->GenerateTileAnimationWaves();
        std::printf("%s: %zu edge tiles in %zu waves\n", tileSet->GetSceneObject()->GetName().c_str(), tileSet->edgeMakingTiles.size(),
                    tileSet->tileWaves.size());
    }
    // The writer takes a list of roots and gets just this one, so its element 0 is the template's
    // root.
    Engine::Json written = Engine::HierarchyWriter::WriteObjects({root}, &assets);
    Engine::Json file = {{"Class", "Template"}, {"Root", written.at(0)}};
    // The default target lies under the resources folder, but a given output path is used as it
    // stands, so a relative one starts at the working directory.
    const std::filesystem::path target = outputPath.empty() ? assets.ResourcesFolder() / (path + ".json") : std::filesystem::path(outputPath);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << file.dump(2) << "\n";
    // Closed before the test so that a failed flush is reported as well.
    out.close();
    if (!out) {
        std::fprintf(stderr, "lidoro: --author-edge-tiles: could not write %s\n", target.string().c_str());
        return 1;
    }
    std::printf("Wrote %s\n", target.string().c_str());
    return 0;
}

}  // namespace App
