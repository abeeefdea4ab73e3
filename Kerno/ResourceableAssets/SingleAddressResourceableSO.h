/*
 * Gives data assets one address of their own, which derived classes inherit through GetAddress.
 */
#pragma once
#include <memory>

#include "Kerno/ResourceableAssets/ResourceableDataAsset.h"
#include "Kerno/ResourceableAssets/Resourceables.h"

namespace Ombrix::Kerno::ResourceableAssets {

// A data asset registered under one address.
class SingleAddressResourceableSO : public ResourceableDataAsset {
public:
    static constexpr const char* Location = "Data/Resources/ResourceableSO";

    std::shared_ptr<ResourceableAddressAsset> Address;

    // With no address asset set, this is the null address, which the locator refuses to load.
    ResourceAddress GetAddress() const override { return Address ? ResourceAddress(Address) : ResourceAddress(); }

    // Loads by the address passed in; being static, it does not use the Address field.
    template <class T>
    static std::shared_ptr<T> Load(const ResourceAddress& address) {
        return Resourceables::Load<T>(address);
    }
};

}  // namespace Ombrix::Kerno::ResourceableAssets
