#pragma once
#include <memory>
#include <vector>

#include "Corvel/Selectors/BaseSelector.h"
#include "Corvel/Selectors/DisplayableSelectorData.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Scripts/Selectors/SelectorButton.h"

class House;
namespace Ombrix::Corvel::Inventory {
class IInventoryItem;
}

// The tile designs of "DecorationsPool": the owned ones first, oldest unlock first, then the
// locked rest in collection order.
class TileSelector : public Ombrix::Corvel::UI::BaseSelector<Ombrix::Corvel::UI::DisplayableSelectorData, SelectorButton> {
public:
    static constexpr const char* kCollection = "DecorationsPool";

    bool ShouldPreselect = false;
    Engine::Ref<House> house;

    Engine::Routine SetupDataCoroutineForHouse(House* forHouse);
    void SetupDataForHouse(House* forHouse);
    // Hides at once; the slide-out routine runs on behind it and gives way to a newer set-up.
    Engine::Routine ClearDataCoroutine();
    void SelectFirstAvailableItem();
    void ScrollToItem(const Ombrix::Corvel::Inventory::IInventoryItem* item);

    std::vector<Ombrix::Corvel::UI::DisplayableSelectorData> GetAvailableData() override;
    bool ShouldPreselectFirstAvailableData() override { return ShouldPreselect; }
};
