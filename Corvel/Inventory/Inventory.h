#pragma once
#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Corvel/Analytics/AnalyticsManager.h"
#include "Corvel/Inventory/IInventoryUpgradeStrategy.h"
#include "Corvel/Inventory/InventoryItemSortOption.h"
#include "Corvel/Inventory/InventorySettings.h"
#include "Corvel/Inventory/InventoryStore.h"
#include "Corvel/Inventory/MoneyInventoryItem.h"
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Log.h"
#include "Kerno/SingletonBehaviour.h"

namespace Ombrix::Corvel::Inventory {

// The player's saved state: money, owned and seen item ids and level progress. The in-memory
// values are the truth during a run; every mutation is written through to the store at once.
template <class TInventory>
class Inventory : public Kerno::SingletonBehaviour<TInventory> {
public:
    Engine::PersistentEvent<int> OnMoneyChanged;
    Engine::PersistentEvent<std::string> OnItemUnlocked;
    Engine::PersistentEvent<std::string> OnItemViewed;
    Engine::PersistentEvent<int> OnLevelCompleted;

    // Creates the game's inventory under "[Singletons]" unless one exists.
    static TInventory* AddInventoryOnSceneIfMissing() { return TInventory::CreateIfDoesntExist(false); }

    // Items are pointers or shared pointers to IInventoryItem (or subclasses); nulls are skipped.
    template <class Items>
    void Unlock(const Items& itemsToUnlock) {
        for (const auto& entry : itemsToUnlock) {
            const IInventoryItem* item = std::to_address(entry);
            if (item == nullptr) continue;
            if (const auto* money = dynamic_cast<const MoneyInventoryItem*>(item)) {
                UpdateMoney(money->Amount);
                continue;
            }
            const std::string id = item->GetUniqueId();
            InsertUnlocked(id);
            OnItemUnlocked.Invoke(id);
            if (auto* analytics = Analytics::AnalyticsManager::Instance()) analytics->ReportItemUnlockedEvent(id);
        }
        store_.WriteIdList(InventorySettings::KeyInventory, unlockedInventoryIds);
    }

    template <class Items>
    void MarkViewed(const Items& itemsToMarkViewed) {
        for (const auto& entry : itemsToMarkViewed) {
            const IInventoryItem* item = std::to_address(entry);
            if (item == nullptr) continue;
            const std::string id = item->GetUniqueId();
            InsertViewed(id);
            OnItemViewed.Invoke(id);
        }
        store_.WriteIdList(InventorySettings::KeyViewedInventory, viewedInventoryIds);
    }

    bool IsUnlocked(const IInventoryItem* item) const { return item != nullptr && Position(unlockedInventoryIds, item->GetUniqueId()) >= 0; }
    bool IsViewed(const IInventoryItem* item) const { return item != nullptr && Position(viewedInventoryIds, item->GetUniqueId()) >= 0; }

    // The unlocked ones among `items` (pointer-likes), in input order or sorted by unlock order.
    template <class Items>
    auto FilterUnlocked(const Items& items, InventoryItemSortOption sortOption) const {
        using Entry = std::decay_t<decltype(*std::begin(items))>;
        std::vector<Entry> result;
        for (const auto& entry : items) {
            if (IsUnlocked(std::to_address(entry))) result.push_back(entry);
        }
        if (sortOption != InventoryItemSortOption::NoSort) {
            const bool newestFirst = sortOption == InventoryItemSortOption::NewestFirst;
            std::stable_sort(result.begin(), result.end(), [&](const Entry& a, const Entry& b) {
                const int pa = Position(unlockedInventoryIds, std::to_address(a)->GetUniqueId());
                const int pb = Position(unlockedInventoryIds, std::to_address(b)->GetUniqueId());
                return newestFirst ? pa < pb : pa > pb;
            });
        }
        return result;
    }

    // The unlocked items of a named collection, as T (items of another class are left out).
    template <class T>
    std::vector<std::shared_ptr<T>> GetUnlockedItems(const std::string& itemCollection, InventoryItemSortOption sortOption) const {
        std::vector<std::shared_ptr<T>> items;
        ItemCollectionRepository* repository = GetItemCollectionRepository();
        InventoryItemCollection* collection = repository ? repository->GetCollection(itemCollection) : nullptr;
        if (collection == nullptr) return items;
        for (const auto& item : *collection) {
            if (auto typed = std::dynamic_pointer_cast<T>(item)) items.push_back(std::move(typed));
        }
        return FilterUnlocked(items, sortOption);
    }

    ItemCollectionRepository* GetItemCollectionRepository() const { return settings ? settings->GetItemCollectionRepository() : nullptr; }

    int GetCurrentMoney() const { return currentMoney; }

    // Callers check affordability; a sum beyond the int range stays at the limit (a warning).
    void UpdateMoney(int moneyChange) {
        const long long sum = static_cast<long long>(currentMoney) + moneyChange;
        if (sum > INT_MAX || sum < INT_MIN) {
            Engine::Log::Warning("Money " + std::to_string(currentMoney) + " + " + std::to_string(moneyChange) +
                                     " is beyond the money range; kept at the limit",
                                 this);
        }
        currentMoney = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
        store_.WriteInt(InventorySettings::KeyMoney, currentMoney);
        OnMoneyChanged.Invoke(moneyChange);
    }

    int ReadLastCompletedLevelLevelIndex() { return store_.ReadInt(InventorySettings::KeyLastCompletedLevelIndex, -1, -1, -1); }
    int ReadLastCompletedUserViewableLevelNumber() {
        return store_.ReadInt(InventorySettings::KeyLastCompletedUserViewableLevelNumber, 1, 1, 1);
    }

    // Both keys in one transaction: a crash never leaves the shown number behind the index.
    void SaveLastCompletedLevelIndex(int lastCompletedLevelIndex) {
        const int shown = ReadLastCompletedUserViewableLevelNumber();
        store_.WriteMany({{InventorySettings::KeyLastCompletedLevelIndex, lastCompletedLevelIndex},
                          {InventorySettings::KeyLastCompletedUserViewableLevelNumber, shown == INT_MAX ? shown : shown + 1}});
        OnLevelCompleted.Invoke(lastCompletedLevelIndex);
    }

    // For callers that find a stored value wrong in a way only they can tell (a level index
    // beyond the series): logs once and keeps the raw value aside.
    void ReportCorruptValue(const std::string& key, const std::string& problem, const std::string& fallback) {
        store_.ReportCorrupt(key, problem, fallback);
    }

    const std::vector<std::string>& GetUnlockedIds() const { return unlockedInventoryIds; }
    const std::vector<std::string>& GetViewedIds() const { return viewedInventoryIds; }

    virtual std::unique_ptr<IInventoryUpgradeStrategy> GetUpgradeStrategy() = 0;

    static void DescribeType(Engine::TypeBuilder<Inventory>& type) {
        type.template Base<Kerno::SingletonBehaviour<TInventory>>()
            .Abstract()
            .Field("OnMoneyChanged", &Inventory::OnMoneyChanged)
            .Field("OnItemUnlocked", &Inventory::OnItemUnlocked)
            .Field("OnItemViewed", &Inventory::OnItemViewed)
            .Field("OnLevelCompleted", &Inventory::OnLevelCompleted);
    }

protected:
    void OnCreate() override {
        Kerno::SingletonBehaviour<TInventory>::OnCreate();
        if (this->IsDuplicate()) return;
        settings = InventorySettings::GlobalInstance();
        InitialInventory* initial = settings ? settings->GetInitialInventory() : nullptr;
        unlockedInventoryIds = store_.ReadIdList(InventorySettings::KeyInventory);
        viewedInventoryIds = store_.ReadIdList(InventorySettings::KeyViewedInventory);
        if (initial != nullptr) {
            for (const auto& item : initial->InitialUnlockedInventoryItems) {
                if (item) InsertUnlocked(item->GetUniqueId());
            }
            for (const auto& item : initial->InitialUnlockedInventoryItems) {
                if (item) InsertViewed(item->GetUniqueId());
            }
        }
        const int initialMoney = initial ? initial->InitialMoney : 0;
        currentMoney = store_.ReadInt(InventorySettings::KeyMoney, initialMoney, INT_MIN, initialMoney);
    }

    void OnStart() override {
        std::unique_ptr<IInventoryUpgradeStrategy> strategy = GetUpgradeStrategy();
        if (!strategy) {
            Engine::Log::Error("Missing inventory upgrade strategy", this);
            return;
        }
        auto items = strategy->GetItemsToUnlockOnUpdate(ReadLastCompletedLevelLevelIndex());
        GrantMoneyOnce(items);
        Unlock(items);
    }

    // The strategy hands out the same rewards at every start: money is paid only for the entries
    // not paid before (counted per id, so two rewards of one money item are paid twice), and is
    // saved together with the list of payments. Paid entries are taken out of `items`.
    void GrantMoneyOnce(std::vector<std::shared_ptr<IInventoryItem>>& items) {
        std::vector<std::string> paid = store_.ReadIdList(InventorySettings::KeyGrantedMoneyRewards);
        std::vector<std::string> seen;
        std::vector<int> amounts;
        std::erase_if(items, [&](const std::shared_ptr<IInventoryItem>& item) {
            const auto* money = dynamic_cast<const MoneyInventoryItem*>(item.get());
            if (money == nullptr) return false;
            const std::string id = money->GetUniqueId();
            seen.push_back(id);
            if (std::count(seen.begin(), seen.end(), id) > std::count(paid.begin(), paid.end(), id)) {
                paid.push_back(id);
                amounts.push_back(money->Amount);
            }
            return true;
        });
        if (amounts.empty()) return;
        for (const int amount : amounts) currentMoney += amount;
        store_.WriteMany({{InventorySettings::KeyMoney, currentMoney},
                          {InventorySettings::KeyGrantedMoneyRewards, InventoryStore::EncodeIds(paid)}});
        for (const int amount : amounts) OnMoneyChanged.Invoke(amount);
    }

    void InsertUnlocked(const std::string& id) {
        if (Position(unlockedInventoryIds, id) < 0) unlockedInventoryIds.insert(unlockedInventoryIds.begin(), id);
    }
    void InsertViewed(const std::string& id) {
        if (Position(viewedInventoryIds, id) < 0) viewedInventoryIds.push_back(id);
    }

    InventorySettings* settings = nullptr;
    std::vector<std::string> unlockedInventoryIds;
    std::vector<std::string> viewedInventoryIds;
    int currentMoney = 0;

private:
    static int Position(const std::vector<std::string>& ids, const std::string& id) {
        auto it = std::find(ids.begin(), ids.end(), id);
        return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
    }

    InventoryStore store_{this};
};

}  // namespace Ombrix::Corvel::Inventory
