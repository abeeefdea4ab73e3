#pragma once
#include <optional>
#include <stdexcept>

#include "Kerno/ResourceableAssets/ResourceType.h"
#include "Kerno/ResourceableAssets/ResourceableReferenceEntry.h"

namespace Ombrix::Kerno::ResourceableAssets {

// A reference by address to an asset of class T. In content: the address (a path or a list of
// two paths), or null for an unassigned reference.
template <class T>
class ResourceableReference {
public:
    bool IsAssigned() const { return resourceableRefEntry.has_value(); }
    // Reading the address of an unassigned reference is a programming error: check IsAssigned.
    const ResourceAddress& Address() const {
        if (!resourceableRefEntry) throw std::logic_error("the resourceable reference is not assigned");
        return resourceableRefEntry->Address();
    }
    ResourceType GetResourceType() const { return resourceType; }

    std::optional<ResourceableReferenceEntry> resourceableRefEntry;

protected:
    explicit ResourceableReference(ResourceType type) : resourceType(type) {}
    ResourceType resourceType;
};

}  // namespace Ombrix::Kerno::ResourceableAssets

namespace Engine {

// SORes and PrefRes read and write just their address.
template <class R>
struct ResourceableReferenceTraits {
    using Address = Ombrix::Kerno::ResourceableAssets::ResourceAddress;
    static void Read(const Json& j, R& out, LoadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out.resourceableRefEntry.reset();
            return;
        }
        Address a;
        FieldTraits<Address>::Read(j, a, ctx, path);
        if (!a.IsNull()) out.resourceableRefEntry.emplace(a);
    }
    static void Copy(R& dst, const R& src, const CopyContext&) { dst.resourceableRefEntry = src.resourceableRefEntry; }
    static Json Write(const R& r, const WriteContext& ctx) {
        return r.IsAssigned() ? FieldTraits<Address>::Write(r.Address(), ctx) : Json(nullptr);
    }
};

}  // namespace Engine
