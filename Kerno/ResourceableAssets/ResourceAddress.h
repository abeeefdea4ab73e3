#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Content/FieldTraitsFwd.h"
#include "Kerno/ResourceableAssets/ResourceableAddressAsset.h"

namespace Ombrix::Kerno::ResourceableAssets {

// The key an asset is registered under: one address asset, or a pair of them. Equality is
// identity for one address and member-wise for a pair; holding the address keeps its assets.
class ResourceAddress {
public:
    ResourceAddress() = default;
    ResourceAddress(std::shared_ptr<ResourceableAddressAsset> single) : first_(std::move(single)) {}
    ResourceAddress(std::shared_ptr<ResourceableAddressAsset> first, std::shared_ptr<ResourceableAddressAsset> second)
        : first_(std::move(first)), second_(std::move(second)), pair_(true) {}

    bool IsNull() const { return !first_ && !second_; }
    bool IsPair() const { return pair_; }
    const std::shared_ptr<ResourceableAddressAsset>& First() const { return first_; }
    const std::shared_ptr<ResourceableAddressAsset>& Second() const { return second_; }
    // The address asset's name, or "(first, second)" for a pair.
    std::string ToString() const;

    friend bool operator==(const ResourceAddress& a, const ResourceAddress& b) {
        return a.pair_ == b.pair_ && a.first_ == b.first_ && a.second_ == b.second_;
    }

private:
    std::shared_ptr<ResourceableAddressAsset> first_;
    std::shared_ptr<ResourceableAddressAsset> second_;
    bool pair_ = false;
};

}  // namespace Ombrix::Kerno::ResourceableAssets

template <>
struct std::hash<Ombrix::Kerno::ResourceableAssets::ResourceAddress> {
    std::size_t operator()(const Ombrix::Kerno::ResourceableAssets::ResourceAddress& a) const noexcept {
        return std::hash<const void*>()(a.First().get()) * 31u + std::hash<const void*>()(a.Second().get());
    }
};

// In content an address is the path of its address asset, or a list of two paths.
template <>
struct Engine::FieldTraits<Ombrix::Kerno::ResourceableAssets::ResourceAddress> {
    using Address = Ombrix::Kerno::ResourceableAssets::ResourceAddress;
    static void Read(const Json& j, Address& out, LoadContext& ctx, const std::string& path);
    static void Copy(Address& dst, const Address& src, const CopyContext&) { dst = src; }
    static Json Write(const Address& a, const WriteContext& ctx);
};
