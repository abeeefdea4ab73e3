#pragma once
#include <vector>

#include "Engine/Content/JsonFwd.h"

namespace Engine {

class AssetDatabase;
class SceneObject;

// Writes objects back in the form HierarchyLoader reads, numbering every object and component
// so references between them survive a round trip. Components of unregistered classes are left
// out.
class HierarchyWriter {
public:
    static Json WriteObjects(const std::vector<SceneObject*>& roots, const AssetDatabase* assets);
};

}  // namespace Engine
