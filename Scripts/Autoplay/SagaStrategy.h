#pragma once
#include "Engine/Core/Ref.h"
#include "Scripts/Autoplay/AutoplayStrategy.h"

namespace Ombrix::Corvel::Inventory {
class DisplayableInventoryItem;
}

// The street map: waits for the request and taps Tap to start. Once a run, on the first map
// that offers the shop, it tours the shop first: opens it, buys the cheapest item the money
// pays for, waits for the showroom's reveal to end, taps an item it cannot afford, and closes
// the shop.
class SagaStrategy : public AutoplayStrategy {
public:
    static constexpr const char* kTapToStart = "TapToStart";
    static constexpr const char* kShopButton = "ShopButton";
    static constexpr const char* kClose = "Close";
    static constexpr const char* kShopTour = "ShopTour";

    std::string Name() const override { return "Saga"; }
    void Step(AutoplayContext& context) override;

private:
    enum class Stage { Look, OpenShop, Buy, Reveal, TapLocked, CloseShop, Start, Done };
    // Taps the locked item of the shown tab that is cheapest (affordable) or dearest
    // (unaffordable) among those that are; false while none can be tapped.
    bool TapLockedItem(AutoplayContext& context, bool affordable);

    Stage stage_ = Stage::Look;
    const Ombrix::Corvel::Inventory::DisplayableInventoryItem* bought_ = nullptr;
    double waitingSince_ = -1.0;
};
