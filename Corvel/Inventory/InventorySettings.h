#pragma once
#include <memory>

#include "Corvel/Inventory/InitialInventory.h"
#include "Corvel/Inventory/ItemCollectionRepository.h"
#include "Corvel/Inventory/RVLockedLevelRewards.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::Inventory {

// The global inventory settings and the keys of the saved progress.
class InventorySettings : public Kerno::SettingsAsset<InventorySettings> {
public:
    static constexpr const char* KeyInventory = "torbicka";
    static constexpr const char* KeyLastCompletedLevelIndex = "zadnjo_nivo";
    static constexpr const char* KeyLastCompletedUserViewableLevelNumber = "zadnjo_nivo_za_pokazuenje";
    static constexpr const char* KeyMoney = "keshkolica";
    static constexpr const char* KeyViewedInventory = "vec_videno";
    // Ids of the money rewards already paid, one entry per payment, so a start never pays again.
    static constexpr const char* KeyGrantedMoneyRewards = "keshkolica.nagradi";

    InitialInventory* GetInitialInventory() const { return initialInventory.get(); }
    void SetInitialInventory(std::shared_ptr<InitialInventory> value) { initialInventory = std::move(value); }
    RVLockedLevelRewards* GetRVLockedLevelRewards() const { return rVLockedLevelRewards.get(); }
    void SetRVLockedLevelRewards(std::shared_ptr<RVLockedLevelRewards> value) { rVLockedLevelRewards = std::move(value); }
    ItemCollectionRepository* GetItemCollectionRepository() const { return itemCollectionRepository.get(); }
    void SetItemCollectionRepository(std::shared_ptr<ItemCollectionRepository> value) { itemCollectionRepository = std::move(value); }

    // Editor and debug tools: delete saved keys of the current runtime's store. A loaded
    // inventory keeps its values until the next run.
    static void ClearInventory();
    static void ClearViewedInventory();
    static void ClearMoney();
    static void ClearLastCompletedLevel();

    std::shared_ptr<InitialInventory> initialInventory;
    std::shared_ptr<RVLockedLevelRewards> rVLockedLevelRewards;
    std::shared_ptr<ItemCollectionRepository> itemCollectionRepository;
};

}  // namespace Ombrix::Corvel::Inventory
