#pragma once
#include <memory>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tween/Tween.h"
#include "Kerno/BB/StoredBehaviour.h"
#include "Scripts/Saga/SagaBlock.h"
#include "Scripts/Saga/SagaToolSettings.h"
#include "Scripts/Saga/SagaTruck.h"

// The street map: a fixed window of house spots in equal blocks around the level about to be
// played. After one completed level it scrolls one house and the truck drives on; after a
// whole block, or on any other entry, the window is laid out afresh.
class SagaTool : public Ombrix::Kerno::BB::StoredBehaviour {
public:
    std::shared_ptr<SagaToolSettings> Settings;
    Engine::Ref<Engine::Transform> Content;
    Engine::Ref<::SagaTruck> SagaTruck;
    std::vector<Engine::Ref<SagaBlock>> SagaBlocks;
    int lastUserLevel = -1;
    int currentOffset = 0;

    Engine::Routine Setup();
    void UpdateSaga(bool initialUpdate);

    // The one-step advance to displayed level u: markers recoloured, the truck driving one spot
    // on, and the scroll tween (already playing) of one house.
    Engine::Tween AdvanceOneLevel(int u, const std::vector<SagaHouseLocation*>& slots);

    // The spots in slot order (H per block); empty when the street cannot be laid out.
    std::vector<SagaHouseLocation*> Slots() const;
    int SpotsPerBlock() const;

private:
    const SagaToolSettings& UsedSettings() const;
    glm::vec3 MarkerPosition(const SagaHouseLocation& spot) const;
    // Lets the request pop up even when the street could not be laid out.
    void AnnounceWithoutLayout();
};
