/*
 * Lays template instances under its scene object as a row of tiles and removes them again. The
 * settings are checked before anything is instantiated. Every child of the scene object counts as
 * a tile when clearing, so nothing else should be parented there.
 */
#include "Corvel/Runner/PathController.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Ombrix::Corvel::Runner {

std::string PathController::Problem() const {
    if (PathLength < 1) return "PathLength is " + std::to_string(PathLength) + "; a track needs at least its finish tile";
    if (!PathFinish) return "PathFinish has no template; the run could never end";
    // A track of length 1 is just the finish tile, so PathTile may then be empty.
    if (PathLength > 1 && !PathTile) return "PathTile has no template for the tiles before the finish";
    // Written as a negation so that NaN is refused as well.
    if (!(PathTileSize > 0.0f)) return "PathTileSize is " + std::to_string(PathTileSize) + "; the tiles would not lead anywhere";
    return {};
}

void PathController::CreatePath() {
    // Clearing comes before the check, so bad settings leave no track instead of the old one.
    ClearPath();
    if (const std::string problem = Problem(); !problem.empty()) {
        const Engine::Scene* scene = GetSceneObject()->GetScene();
        Engine::Log::Error((scene ? (scene->GetPath().empty() ? scene->GetName() : scene->GetPath()) + ": " : std::string()) + GetSceneObject()->GetName() + ".PathController: " + problem,
                           this);
        return;
    }
    Engine::SceneObject* self = GetSceneObject();
    const glm::vec3 origin = GetTransform()->GetPosition();
    const glm::quat rotation = GetTransform()->GetRotation();
    for (int i = 0; i < PathLength; ++i) {
        // With PathLength 4, indices 0 to 2 take PathTile and index 3 takes PathFinish.
        const Engine::Template& source = i == PathLength - 1 ? *PathFinish : *PathTile;
        Engine::SceneObject* tile = source.Instantiate(self, false);
        // A template that yields nothing leaves a gap; the later tiles keep their places.
        if (tile == nullptr) continue;
        Engine::Transform* t = tile->GetTransform();
        t->SetRotation(rotation);
        t->SetPosition({origin.x, origin.y, PathTileSize * static_cast<float>(i)});
    }
}

void PathController::ClearPath() {
    Engine::SceneObject* self = GetSceneObject();
    // Counting down keeps the remaining indices valid even if a child leaves the list.
    for (std::size_t i = self->GetChildCount(); i-- > 0;) Engine::Destroy(self->GetChild(i));
}

}  // namespace Ombrix::Corvel::Runner

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::PathController) {
    using T = Ombrix::Corvel::Runner::PathController;
    type.Base<Engine::Component>()
        .Field("PathTile", &T::PathTile)
        .Field("PathFinish", &T::PathFinish)
        .Field("PathTileSize", &T::PathTileSize)
        .Field("PathLength", &T::PathLength);
}
