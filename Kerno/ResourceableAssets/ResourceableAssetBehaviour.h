#pragma once
#include "Engine/Core/Component.h"
#include "Kerno/ResourceableAssets/IResourceableAsset.h"

namespace Ombrix::Kerno::ResourceableAssets {

// Base of loadable scene-object templates: the component on a template's root.
class ResourceableAssetBehaviour : public Engine::Component, public IResourceableAsset {
public:
    // Names of the content check's validations.
    static constexpr const char* IsAddressAssignedMethodName = "IsAddressAssigned";
    static constexpr const char* CheckForDuplicatesMethodName = "CheckForDuplicates";
    static constexpr const char* AddressHorizontalGroup = "Address";

    ResourceAddress GetAddress() const override { return {}; }
};

}  // namespace Ombrix::Kerno::ResourceableAssets
