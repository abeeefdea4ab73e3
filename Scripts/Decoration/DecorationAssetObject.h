#pragma once
#include <memory>
#include <string>

#include "Engine/Content/Template.h"
#include "Kerno/ResourceableAssets/SingleAddressResourceableSO.h"

// The loadable holder of a decoration's scene template (a template whose root carries a
// DecorationAsset).
class DecorationAssetObject : public Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO {
public:
    std::shared_ptr<Engine::Template> DecorationAsset;

    // Whether the template can be shown and placed: a root with a DecorationAsset and at least
    // one mesh renderer under its PlaceholderObject (the ghost's box). `why` says what is missing.
    bool IsUsable(std::string& why) const;

    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;
};
