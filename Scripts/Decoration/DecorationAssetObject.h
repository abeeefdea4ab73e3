#pragma once
#include <memory>

#include "Engine/Content/Template.h"
#include "Kerno/ResourceableAssets/SingleAddressResourceableSO.h"

// The loadable holder of a decoration's scene template (a template whose root carries a
// DecorationAsset).
class DecorationAssetObject : public Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO {
public:
    std::shared_ptr<Engine::Template> DecorationAsset;
};
