/*
 * Holds the shop-wide choice of price strategy, which category buttons fetch as a borrowed pointer
 * when they are created.
 */
#pragma once
#include <memory>

#include "Corvel/Shop/CashOnlyShopPriceStrategy.h"
#include "Corvel/Shop/IShopPriceStrategy.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::Shop {

// Which price strategy the shop's category buttons use.
class ShopPriceSettings : public Kerno::SettingsAsset<ShopPriceSettings> {
public:
    // Starts as cash only, so settings that name no strategy still have a usable one.
    std::unique_ptr<IShopPriceStrategy> shopPriceStrategy = std::make_unique<CashOnlyShopPriceStrategy>();

    IShopPriceStrategy* ShopPriceStrategy() const { return shopPriceStrategy.get(); }
};

}  // namespace Ombrix::Corvel::Shop
