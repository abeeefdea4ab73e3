#pragma once
#include <string>
#include <vector>

#include "Engine/Content/JsonFwd.h"

namespace Engine {

class LoadContext;
class Scene;
class SceneObject;

// Builds scene objects from content JSON:
//   {"Name": "Pool", "Id": 1, "Active": true, "Tag": "Untagged", "Layer": 0,
//    "Position": [x, y, z], "Rotation": [x, y, z, w] | {"Euler": [x, y, z]}, "Scale": [x, y, z],
//    "Components": [{"Class": "PoolController", "Id": 2, "Enabled": true, ...fields}],
//    "Children": [...]}
// Roots are built with their activation suspended, so no hook runs until the caller lifts it;
// references between ids resolve when the caller calls ctx.ResolveReferences().
class HierarchyLoader {
public:
    struct Root {
        SceneObject* object;
        bool persistent;  // "Persistent": true on a scene root
    };

    // `objects` is a JSON array of root objects.
    static std::vector<Root> BuildRoots(const Json& objects, Scene& scene, LoadContext& ctx, const std::string& path);
    static SceneObject* BuildRoot(const Json& object, Scene& scene, LoadContext& ctx, const std::string& path,
                                  bool* persistent = nullptr);

private:
    static void Fill(SceneObject& target, const Json& object, LoadContext& ctx, const std::string& path, bool isRoot,
                     bool* persistent);
    static void AddComponent(SceneObject& target, const Json& component, LoadContext& ctx, const std::string& path);
};

}  // namespace Engine
