/*
 * Turns addresses into text for messages and converts them to and from content JSON. Read accepts
 * null, one path or a list of two; Write produces the same three shapes, so what it writes can be
 * read back. Resolving a path to its asset is left to the traits of the shared pointer.
 */
#include "Kerno/ResourceableAssets/ResourceAddress.h"

#include "Engine/Content/FieldTraits.h"

namespace Ombrix::Kerno::ResourceableAssets {
namespace {

std::string NameOf(const std::shared_ptr<ResourceableAddressAsset>& a) { return a ? a->GetName() : "null"; }

}  // namespace

// A missing half still shows, as in "(Door, null)".
std::string ResourceAddress::ToString() const {
    if (pair_) return "(" + NameOf(first_) + ", " + NameOf(second_) + ")";
    return NameOf(first_);
}

}  // namespace Ombrix::Kerno::ResourceableAssets

namespace Engine {

using Ombrix::Kerno::ResourceableAssets::ResourceableAddressAsset;
using AddressTraits = FieldTraits<Ombrix::Kerno::ResourceableAssets::ResourceAddress>;
using AssetTraits = FieldTraits<std::shared_ptr<ResourceableAddressAsset>>;

void AddressTraits::Read(const Json& j, Address& out, LoadContext& ctx, const std::string& path) {
    if (j.is_null()) {
        out = Address();
        return;
    }
    std::shared_ptr<ResourceableAddressAsset> first, second;
    if (j.is_string()) {
        AssetTraits::Read(j, first, ctx, path);
        // A path that yields no asset leaves `out` as it was.
        if (first) out = Address(first);
    } else if (j.is_array() && j.size() == 2) {
        AssetTraits::Read(j[0], first, ctx, LoadContext::Index(path, 0));
        AssetTraits::Read(j[1], second, ctx, LoadContext::Index(path, 1));
        // Both halves are needed; a half-resolved pair is dropped, not stored as a single address.
        if (first && second) out = Address(first, second);
    } else {
        ctx.Error(path, "expected an address asset path or a list of two");
    }
}

Json AddressTraits::Write(const Address& a, const WriteContext& ctx) {
    if (a.IsNull()) return nullptr;
    if (a.IsPair()) return Json::array({AssetTraits::Write(a.First(), ctx), AssetTraits::Write(a.Second(), ctx)});
    return AssetTraits::Write(a.First(), ctx);
}

}  // namespace Engine
