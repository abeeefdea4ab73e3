#pragma once
#include "Kerno/ResourceableAssets/ResourceableReferenceBase.h"

namespace Ombrix::Kerno::ResourceableAssets {

// A reference by address to an asset of class T.
template <class T>
class ResourceableReference : public ResourceableReferenceBase {
protected:
    explicit ResourceableReference(ResourceType type) : ResourceableReferenceBase(type) {}
};

}  // namespace Ombrix::Kerno::ResourceableAssets
