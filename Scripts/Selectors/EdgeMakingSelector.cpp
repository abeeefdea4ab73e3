/*
 * Feeds the edge style strip from its named collection. Both set-up paths note the house first,
 * then load the data, either through the base routine or at once; the list itself does not depend
 * on the house, and a missing collection gives an empty strip.
 */
#include "Scripts/Selectors/EdgeMakingSelector.h"

#include "Corvel/Inventory/InventoryItemCollection.h"
#include "Engine/Content/TypeBuilder.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Selectors/SelectorDataLists.h"

using Ombrix::Corvel::UI::DisplayableSelectorData;

ENGINE_CONTENT_TYPE(EdgeMakingSelector) {
    type.Base<Ombrix::Corvel::UI::BaseSelector<DisplayableSelectorData, SelectorButton>>();
}

Engine::Routine EdgeMakingSelector::SetupDataCoroutineForHouse(House* forHouse) {
    house = forHouse;
    co_await SetupDataCoroutine();
}

void EdgeMakingSelector::SetupDataForHouse(House* forHouse) {
    house = forHouse;
    ChangeData(GetAvailableData());
}

Engine::Routine EdgeMakingSelector::ClearDataCoroutine() {
    // The qualified name picks the base routine; unqualified, this override-like method would
    // start itself again without end.
    StartRoutine(BaseSelector::ClearDataCoroutine());
    ResetSelector();
    co_return;
}

std::vector<DisplayableSelectorData> EdgeMakingSelector::GetAvailableData() {
    auto* collection = SelectorDataLists::FindCollection(kCollection, this);
    return collection != nullptr ? SelectorDataLists::InCollectionOrder(*collection) : std::vector<DisplayableSelectorData>{};
}
