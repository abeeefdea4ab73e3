#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Camera.h"
#include "Scripts/Decoration/Decoration.h"
#include "Scripts/Decoration/DecorationAsset.h"
#include "Scripts/Decoration/DecorationAssetObject.h"
#include "Scripts/Decoration/DecorationCategoryPositions.h"

class DecorationTargetGroup;

// On the house model: shows a ghost of the chosen decoration at every free place of its
// category, places a decoration where a touch meets a ghost and erases placed ones. Ghosts and
// decorations are pooled instances under this object; the lists drop those that were destroyed
// with an old house.
class DecorationsController : public Engine::Component {
public:
    using PositionMap = std::vector<DecorationCategoryPositions>;

    void SetDecorationPositions(const PositionMap& map);
    // The camera group that frames the ghosts (null: none).
    void SetTargetGroup(DecorationTargetGroup* group);
    // Null until the level set-up gave the house's places.
    const PositionMap* GetDecorationPositions() const { return decorationPositions ? &*decorationPositions : nullptr; }
    void ShowDecoration(std::shared_ptr<Decoration> decoration);
    // The same with its template asset already loaded (null clears).
    void ShowDecoration(std::shared_ptr<Decoration> decoration, std::shared_ptr<DecorationAssetObject> asset);
    void ShowEraseMark(bool enabled);
    bool PlaceDecoration(const glm::vec2& screenPosition);
    bool EraseDecoration(const glm::vec2& screenPosition);
    std::vector<DecorationAsset*> GetPlacedDecorations() const;
    std::vector<DecorationAsset*> GetPlaceholders() const;
    void ClearPlacedDecorations();
    void Restart();

protected:
    void OnCreate() override;

private:
    void ClearPlaceholders();
    void BuildPlaceholders();
    const std::vector<DecorationPosition>* PositionsOf(const DecorationAsset::Category& category) const;
    DecorationAsset* NewInstance();
    bool RayAt(const glm::vec2& screenPosition, Engine::Ray& ray) const;
    static void Prune(std::vector<Engine::Ref<DecorationAsset>>& list);

    std::optional<PositionMap> decorationPositions;
    std::vector<Engine::Ref<DecorationAsset>> placedDecorations;
    std::shared_ptr<Decoration> currentDecoration;
    std::shared_ptr<DecorationAssetObject> currentDecorationAsset;
    std::vector<Engine::Ref<DecorationAsset>> currentDecorationPlaceholders;
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<DecorationTargetGroup> decorationTargetGroup;
};
