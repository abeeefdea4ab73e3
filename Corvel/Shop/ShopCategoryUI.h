/*
 * Drives one shop button from three sources: the inventory, the price strategy and the readiness
 * of reward ads. OnCreate must run before OnStart, because it picks the strategy that OnStart asks
 * about. From then on inventory events lead to UpdateUI, which stores the next item and a state,
 * and OnClick acts on that stored state. A money purchase goes through OnBuyItem and a watched
 * video through OnRvItem; both update the shared ShopCategoryRVTable before they unlock anything.
 * OnDestroy undoes the subscriptions, which are registered under this object.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Corvel/Ads/BaseRvButton.h"
#include "Corvel/Levels/LevelDay.h"
#include "Corvel/Levels/LevelSeries.h"
#include "Corvel/Shop/RVTableShopPriceStrategy.h"
#include "Corvel/Shop/ShopCategory.h"
#include "Corvel/Shop/ShopCategoryRVTable.h"
#include "Corvel/Shop/ShopPriceSettings.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"

namespace Ombrix::Corvel::Shop {

// The buy button of one upgrade ladder. It shows the next item as paid by money or by video (as
// the price strategy decides) and buys it on a click. T is the game's inventory class; the game's
// subclass renders, reports and tells the ad state, the current day and the series.
template <class T>
class ShopCategoryUI : public Engine::Component {
public:
    // RV and NoRV both mean the item is priced by video, with an ad ready or not; Money and Poor
    // both mean it is priced in money, with enough of it or not.
    enum class State : std::int32_t { Max = 0, RV = 1, NoRV = 2, Money = 3, Poor = 4 };

    Engine::Ref<Engine::Button> BuyButton;
    Engine::Ref<Ads::BaseRvButton> RvButton;
    // The member has the same name as its type, so inside this class the type has to be written
    // Shop::ShopCategory.
    std::shared_ptr<Shop::ShopCategory> ShopCategory;

    State GetState() const { return currentState; }
    ShopItem* GetNextItem() const { return nextItem; }

    // The item after the highest one owned; null when the whole ladder is owned, or when the
    // ladder is empty (an error naming the category).
    ShopItem* GetNextAvailableItem() {
        // The category is tested first, so a non-null result from this method also proves that
        // ShopCategory is set; UpdateUI relies on that when it dereferences it.
        if (!ShopCategory || ShopCategory->Levels.empty()) {
            Engine::Log::Error("The shop category " + CategoryName() + " has no items to sell.", this);
            return nullptr;
        }
        const auto& levels = ShopCategory->Levels;
        T* inventory = T::Instance();
        // Searching from the top makes the highest owned item decide, and gaps below it are
        // skipped. With four levels of which 0 and 2 are owned, the scan stops at i = 2 and
        // returns level 3; level 1 is not offered. Owning level 3 gives null.
        for (int i = static_cast<int>(levels.size()) - 1; i >= 0; --i) {
            if (inventory != nullptr && inventory->IsUnlocked(levels[i].get())) {
                return i + 1 == static_cast<int>(levels.size()) ? nullptr : levels[i + 1].get();
            }
        }
        // Reached when nothing on the ladder is owned, and also when there is no inventory, so the
        // first item is still shown then.
        return levels.front().get();
    }

    bool CanAffordItem(const ShopItem& item) const {
        T* inventory = T::Instance();
        // The exact price is enough: 100 money buys an item that costs 100. Without an inventory
        // nothing is affordable.
        return inventory != nullptr && inventory->GetCurrentMoney() >= item.Cost;
    }

    bool CanAffordItemWithMoneyOrRV() {
        ShopItem* next = GetNextAvailableItem();
        if (next == nullptr) return false;
        // While the category is flagged for video the player's money does not count; only a ready
        // ad makes the item obtainable.
        if (ShopCategory && ShopCategoryRVTable::Instance().GetWatchRV(*ShopCategory)) return IsRewardAdReady();
        return CanAffordItem(*next);
    }

    // Levels are shown counting from one, so the item at index 0 is level 1. Without a category
    // the result is 0.
    int GetDisplayableItemLevel(const ShopItem* item) const { return ShopCategory ? ShopCategory->IndexOf(item) + 1 : 0; }

    void UpdateUI() {
        nextItem = GetNextAvailableItem();
        if (nextItem == nullptr) {
            RenderMaxLevel();
            currentState = State::Max;
            return;
        }
        // The strategy is told whether the player has the money, so its choice may depend on that.
        // Each redraw asks again.
        if (shopPriceStrategy != nullptr && shopPriceStrategy->IsRV(*ShopCategory, CanAffordItem(*nextItem))) {
            if (Ads::BaseRvButton* rv = RvButton.Get()) {
                rv->SetEnabled(true);
            } else {
                Engine::Log::Error("The shop button for category " + CategoryName() + " is in RV state but there is not RvButton set.", this);
            }
            // Readiness is read once, so the drawn item and the stored state cannot disagree.
            const bool ready = IsRewardAdReady();
            RenderItemForRV(*nextItem, ready);
            currentState = ready ? State::RV : State::NoRV;
            return;
        }
        if (Ads::BaseRvButton* rv = RvButton.Get()) rv->SetEnabled(false);
        const bool canAfford = CanAffordItem(*nextItem);
        RenderItemForMoney(*nextItem, canAfford);
        currentState = canAfford ? State::Money : State::Poor;
    }

    void OnClick() {
        // Uses the state of the last UpdateUI, so a click does what the button was showing,
        // without a new price check.
        switch (currentState) {
            case State::Max: OnMaxLevel(); break;
            case State::RV:
            case State::NoRV: break;  // the RV button handles its own click
            case State::Money:
                if (nextItem != nullptr) OnBuyItem(*nextItem);
                break;
            case State::Poor: OnCantBuyItem(); break;
        }
    }

    // Needs ShopCategory to be set. The item is a reference to the asset itself, so a redraw that
    // moves nextItem on during the purchase does not change what is unlocked and reported.
    void OnBuyItem(ShopItem& item) {
        T* inventory = T::Instance();
        if (inventory == nullptr) {
            Engine::Log::Error("The shop category " + CategoryName() + " cannot sell: there is no inventory.", this);
            return;
        }
        // The flag is set before the money and the unlock, because either event can lead to
        // UpdateUI, which must already see that the following item is priced by video.
        if (UsesRvTable()) ShopCategoryRVTable::Instance().SetWatchRV(*ShopCategory, true);
        inventory->UpdateMoney(-item.Cost);
        inventory->Unlock(std::vector<const ShopItem*>{&item});
        ReportItemObtainedForAnalytics(item, ShopCategory->AnalyticsCategory);
    }

    // Runs when the video button reports a result; an unsuccessful one changes nothing. No money
    // is taken on this path.
    void OnRvItem(bool success) {
        if (!success || !ShopCategory) return;
        // Cleared before the unlock for the same reason as in OnBuyItem: the redraw that follows
        // has to find the category back on money.
        if (UsesRvTable()) ShopCategoryRVTable::Instance().SetWatchRV(*ShopCategory, false);
        // Looked up again instead of using nextItem, so the reward is the next item as the
        // inventory stands now.
        ShopItem* next = GetNextAvailableItem();
        T* inventory = T::Instance();
        if (next == nullptr || inventory == nullptr) return;
        inventory->Unlock(std::vector<const ShopItem*>{next});
        ReportItemObtainedForAnalytics(*next, ShopCategory->AnalyticsCategory);
    }

    static void DescribeType(Engine::TypeBuilder<ShopCategoryUI>& type) {
        // The template keyword is required because the builder's type depends on T.
        type.template Base<Engine::Component>()
            .Abstract()
            .Field("BuyButton", &ShopCategoryUI::BuyButton)
            .Field("RvButton", &ShopCategoryUI::RvButton)
            .Field("ShopCategory", &ShopCategoryUI::ShopCategory);
    }

protected:
    virtual Levels::LevelDay* GetCurrentDay() = 0;
    virtual Levels::LevelSeries* GetLevelSeries() = 0;
    // Decides between RV and NoRV at each redraw; a change in readiness alone does not cause a
    // redraw here.
    virtual bool IsRewardAdReady() = 0;
    virtual void RenderMaxLevel() = 0;
    virtual void RenderItemForRV(ShopItem& item, bool isRvReady) = 0;
    virtual void RenderItemForMoney(ShopItem& item, bool canAfford) = 0;
    virtual void ReportItemObtainedForAnalytics(ShopItem& item, const std::string& analyticsCategory) = 0;
    virtual void OnCantBuyItem() = 0;
    virtual void OnMaxLevel() = 0;

    void OnCreate() override {
        ShopPriceSettings* settings = ShopPriceSettings::GlobalInstance();
        // The settings keep ownership of their strategy; this class only borrows the pointer. The
        // cash-only fallback is made when there are no settings or they hold no strategy.
        shopPriceStrategy = settings ? settings->ShopPriceStrategy() : nullptr;
        if (shopPriceStrategy == nullptr) fallbackStrategy_ = std::make_unique<CashOnlyShopPriceStrategy>();
        if (fallbackStrategy_) shopPriceStrategy = fallbackStrategy_.get();
        if (Ads::BaseRvButton* rv = RvButton.Get()) rv->OnRvShown.AddListener([this](bool success) { OnRvItem(success); }, this);
        if (Engine::Button* buy = BuyButton.Get()) buy->OnClick.AddListener([this] { OnClick(); }, this);
    }

    void OnStart() override {
        if (T* inventory = T::Instance()) {
            // Both events ignore their argument, so an unlock in another category redraws this
            // button too, as its price may have changed with it.
            inventory->OnMoneyChanged.AddListener([this](int) { UpdateUI(); }, this);
            inventory->OnItemUnlocked.AddListener([this](const std::string&) { UpdateUI(); }, this);
            // Only the table strategy has flags to reset between days, so other strategies do not
            // listen for completed levels.
            if (UsesRvTable()) inventory->OnLevelCompleted.AddListener([this](int last) { OnLevelCompleted(last); }, this);
        }
        UpdateUI();
    }

    void OnDestroy() override {
        if (T* inventory = T::Instance()) {
            inventory->OnMoneyChanged.RemoveListeners(this);
            inventory->OnItemUnlocked.RemoveListeners(this);
            inventory->OnLevelCompleted.RemoveListeners(this);
        }
        if (Ads::BaseRvButton* rv = RvButton.Get()) rv->OnRvShown.RemoveListeners(this);
        if (Engine::Button* buy = BuyButton.Get()) buy->OnClick.RemoveListeners(this);
    }

    // Every category is back on money when the next level starts another day.
    void OnLevelCompleted(int lastCompletedLevelIndex) {
        Levels::LevelSeries* series = GetLevelSeries();
        Levels::LevelDay* day = GetCurrentDay();
        if (series != nullptr && day != nullptr && ShopCategory) {
            const Levels::Level* next = series->GetLevel(series->GetGlobalNextLevelIndex(lastCompletedLevelIndex));
            // Levels are compared by address, not by content. If the day holds A, B and C and the
            // next level is B, the flag stays; if it is D, the day is over and the flag is reset.
            const bool sameDay = std::any_of(day->Levels.begin(), day->Levels.end(), [&](const auto& l) { return l.get() == next; });
            if (sameDay) return;
        }
        // Also reached when the series or the day is missing, so an unknown day counts as a new
        // one.
        if (ShopCategory) ShopCategoryRVTable::Instance().SetWatchRV(*ShopCategory, false);
        UpdateUI();
    }

private:
    std::string CategoryName() const { return ShopCategory ? ShopCategory->GetName() : std::string("(none)"); }
    // A dynamic_cast of a null pointer gives null, so this is also false before a strategy has
    // been chosen.
    bool UsesRvTable() const { return ShopCategory && dynamic_cast<RVTableShopPriceStrategy*>(shopPriceStrategy) != nullptr; }

    // Not owned: it points at an item held by ShopCategory->Levels and is refreshed by UpdateUI.
    ShopItem* nextItem = nullptr;
    State currentState = State::Max;
    IShopPriceStrategy* shopPriceStrategy = nullptr;
    // Set only when the settings supply no strategy; shopPriceStrategy then points into it, so
    // both must live equally long.
    std::unique_ptr<IShopPriceStrategy> fallbackStrategy_;
};

}  // namespace Ombrix::Corvel::Shop
