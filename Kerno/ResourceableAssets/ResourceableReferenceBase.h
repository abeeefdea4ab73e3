#pragma once
#include <optional>

#include "Engine/Content/FieldTraitsFwd.h"
#include "Kerno/ResourceableAssets/ResourceType.h"
#include "Kerno/ResourceableAssets/ResourceableReferenceEntry.h"

namespace Ombrix::Kerno::ResourceableAssets {

// What every reference by address holds, whatever its asset class: the address, when assigned.
class ResourceableReferenceBase {
public:
    bool IsAssigned() const { return resourceableRefEntry.has_value(); }
    // Reading the address of an unassigned reference is a programming error: check IsAssigned.
    const ResourceAddress& Address() const;
    ResourceType GetResourceType() const { return resourceType; }

    std::optional<ResourceableReferenceEntry> resourceableRefEntry;

protected:
    explicit ResourceableReferenceBase(ResourceType type) : resourceType(type) {}
    ResourceType resourceType;
};

}  // namespace Ombrix::Kerno::ResourceableAssets

namespace Engine {

// SORes and PrefRes read and write just their address: the address (a path or a list of two
// paths), or null for an unassigned reference.
struct ResourceableReferenceTraits {
    using Reference = Ombrix::Kerno::ResourceableAssets::ResourceableReferenceBase;
    static void Read(const Json& j, Reference& out, LoadContext& ctx, const std::string& path);
    static void Copy(Reference& dst, const Reference& src, const CopyContext&) { dst.resourceableRefEntry = src.resourceableRefEntry; }
    static Json Write(const Reference& r, const WriteContext& ctx);
};

}  // namespace Engine
