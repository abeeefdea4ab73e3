#pragma once
#include <string>
#include <utility>

#include "Kerno/ResourceableAssets/ResourceAddress.h"
#include "Kerno/ResourceableAssets/ResourceType.h"

namespace Ombrix::Kerno::ResourceableAssets {

// Where the asset registered under an address lives inside the resources folder.
struct ResourceLocatorEntry {
    ResourceLocatorEntry() = default;
    ResourceLocatorEntry(std::string location_, ResourceType type_, ResourceAddress address_)
        : location(std::move(location_)), type(type_), address(std::move(address_)) {}

    const std::string& Location() const { return location; }

    std::string location;
    ResourceType type = ResourceType::DataAsset;
    ResourceAddress address;
};

}  // namespace Ombrix::Kerno::ResourceableAssets
