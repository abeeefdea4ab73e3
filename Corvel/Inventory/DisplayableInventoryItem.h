#pragma once
#include <memory>
#include <string>

#include "Corvel/Inventory/IDisplayableInventoryItem.h"
#include "Kerno/ResourceableAssets/ResourceableAddressAsset.h"
#include "Engine/Render/Texture2D.h"

namespace Ombrix::Corvel::Inventory {

// An item asset: the id stored in the save data and its icon. Item assets live under
// "Data/Inventory/Items"; the asset itself also serves as an address for loadable content.
class DisplayableInventoryItem : public Kerno::ResourceableAssets::ResourceableAddressAsset, public IDisplayableInventoryItem {
public:
    std::string UniqueId;
    std::shared_ptr<Engine::Texture2D> Icon;

    Engine::Texture2D* GetIcon() const override { return Icon.get(); }
    std::string GetUniqueId() const override { return UniqueId; }
};

}  // namespace Ombrix::Corvel::Inventory
