/*
 * Holds the address of an assigned reference; Address() returns a reference into the entry, so it
 * lasts only as long as the entry.
 */
#pragma once
#include <utility>

#include "Kerno/ResourceableAssets/ResourceAddress.h"

namespace Ombrix::Kerno::ResourceableAssets {

struct ResourceableReferenceEntry {
    ResourceableReferenceEntry() = default;
    explicit ResourceableReferenceEntry(ResourceAddress address_) : address(std::move(address_)) {}
    const ResourceAddress& Address() const { return address; }

    ResourceAddress address;
};

}  // namespace Ombrix::Kerno::ResourceableAssets
