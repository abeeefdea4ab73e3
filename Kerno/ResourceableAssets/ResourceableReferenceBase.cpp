/*
 * Guards access to a reference's address and converts the reference to and from JSON by way of the
 * address traits. An empty optional stands for an unassigned reference and is written as null.
 */
#include "Kerno/ResourceableAssets/ResourceableReferenceBase.h"

#include <stdexcept>

#include "Engine/Content/FieldTraits.h"

namespace Ombrix::Kerno::ResourceableAssets {

const ResourceAddress& ResourceableReferenceBase::Address() const {
    if (!resourceableRefEntry) throw std::logic_error("the resourceable reference is not assigned");
    return resourceableRefEntry->Address();
}

}  // namespace Ombrix::Kerno::ResourceableAssets

namespace Engine {

void ResourceableReferenceTraits::Read(const Json& j, Reference& out, LoadContext& ctx, const std::string& path) {
    if (j.is_null()) {
        out.resourceableRefEntry.reset();
        return;
    }
    Ombrix::Kerno::ResourceableAssets::ResourceAddress a;
    FieldTraits<Ombrix::Kerno::ResourceableAssets::ResourceAddress>::Read(j, a, ctx, path);
    // `a` starts null, so a failed read shows here and the reference keeps the entry it had; only
    // an explicit null clears it.
    if (!a.IsNull()) out.resourceableRefEntry.emplace(a);
}

Json ResourceableReferenceTraits::Write(const Reference& r, const WriteContext& ctx) {
    return r.IsAssigned() ? FieldTraits<Ombrix::Kerno::ResourceableAssets::ResourceAddress>::Write(r.Address(), ctx) : Json(nullptr);
}

}  // namespace Engine
