/*
 * Feeds the tile strip from its named collection and can select or scroll to an entry. Each list
 * is built anew from the inventory, so a tile unlocked since the last call moves up among the
 * owned ones. The house is stored but does not affect the list.
 */
#include "Scripts/Selectors/TileSelector.h"

#include "Corvel/Inventory/InventoryItemCollection.h"
#include "Engine/Content/TypeBuilder.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Selectors/SelectorDataLists.h"

using Ombrix::Corvel::UI::DisplayableSelectorData;

ENGINE_CONTENT_TYPE(TileSelector) {
    type.Base<Ombrix::Corvel::UI::BaseSelector<DisplayableSelectorData, SelectorButton>>()
        .Field("ShouldPreselect", &TileSelector::ShouldPreselect)
        .Method("SelectFirstAvailableItem", &TileSelector::SelectFirstAvailableItem);
}

Engine::Routine TileSelector::SetupDataCoroutineForHouse(House* forHouse) {
    house = forHouse;
    co_await SetupDataCoroutine();
}

void TileSelector::SetupDataForHouse(House* forHouse) {
    house = forHouse;
    ChangeData(GetAvailableData());
    // The empty check matters because front() on an empty vector is undefined.
    if (ShouldPreselectFirstAvailableData() && !availableData.empty()) SelectData(availableData.front());
}

Engine::Routine TileSelector::ClearDataCoroutine() {
    StartRoutine(BaseSelector::ClearDataCoroutine());
    // Follows at once, as the base routine above is started rather than awaited.
    ResetSelector();
    co_return;
}

void TileSelector::SelectFirstAvailableItem() {
    const std::vector<DisplayableSelectorData> data = GetAvailableData();
    // Owned tiles lead the list, so this is the earliest unlocked one; with none owned it is the
    // first locked tile.
    if (!data.empty()) SelectData(data.front());
}

void TileSelector::ScrollToItem(const Ombrix::Corvel::Inventory::IInventoryItem* item) {
    const std::vector<DisplayableSelectorData> data = GetAvailableData();
    int index = -1;
    for (std::size_t i = 0; i < data.size() && item != nullptr; ++i) {
        // Compared by unique id, so a different object standing for the same item still matches.
        if (data[i].Item && data[i].Item->GetUniqueId() == item->GetUniqueId()) {
            index = static_cast<int>(i);
            break;
        }
    }
    // A null or unlisted item leaves index at -1, which scrolls to the start. Index 3 of 7 gives
    // (3 - 2) / (7 - 5) = 0.5.
    ScrollTo(SelectorDataLists::MiddleSlotPosition(index, static_cast<int>(data.size())), 1.0f);
}

std::vector<DisplayableSelectorData> TileSelector::GetAvailableData() {
    auto* collection = SelectorDataLists::FindCollection(kCollection, this);
    return collection != nullptr ? SelectorDataLists::OwnedFirst(*collection) : std::vector<DisplayableSelectorData>{};
}
