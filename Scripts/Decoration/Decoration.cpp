/*
 * Describes a decoration to content and follows its address to the template behind it. The way has
 * two steps: the DecorationAsset address leads to a DecorationAssetObject, and the root of that
 * holder's template carries the DecorationAsset component. LoadFromJson checks the first step
 * while content loads; DecorationAssetChanged goes both and copies the component's box into
 * LocalBounds.
 */
#include "Scripts/Decoration/Decoration.h"

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/Template.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Kerno/ResourceableAssets/ResourceLocator.h"
#include "Kerno/ResourceableAssets/Resourceables.h"
#include "Scripts/Decoration/DecorationAsset.h"
#include "Scripts/Decoration/DecorationAssetObject.h"

namespace RA = Ombrix::Kerno::ResourceableAssets;

ENGINE_CONTENT_TYPE(Decoration) {
    type.Base<RA::SingleAddressResourceableSO>()
        .Field("DecorationCategory", &Decoration::DecorationCategory)
        .Field("DecorationAsset", &Decoration::DecorationAsset)
        // The box as centre and half-size.
        .Accessor<glm::vec3>(
            "LocalBoundsCenter", [](const Decoration& d) { return d.LocalBounds.center; },
            [](Decoration& d, glm::vec3 v) { d.LocalBounds.center = v; })
        .Accessor<glm::vec3>(
            "LocalBoundsExtents", [](const Decoration& d) { return d.LocalBounds.extents; },
            [](Decoration& d, glm::vec3 v) { d.LocalBounds.extents = v; });
}

bool Decoration::DecorationAssetChanged() {
    // Declared out here to live until the method ends: root and asset are raw pointers into the
    // template it holds.
    std::shared_ptr<DecorationAssetObject> holder;
    if (DecorationAsset) holder = RA::Resourceables::Load<DecorationAssetObject>(RA::ResourceAddress(DecorationAsset));
    const Engine::SceneObject* root = holder && holder->DecorationAsset ? holder->DecorationAsset->GetRoot() : nullptr;
    // The leading :: names the component type; inside this class the plain name is the address
    // field.
    const ::DecorationAsset* asset = root != nullptr ? root->GetComponent<::DecorationAsset>() : nullptr;
    if (asset == nullptr) {
        Engine::Log::Error(GetName() + ": DecorationAsset loads no template with a DecorationAsset; LocalBounds is kept.", this);
        return false;
    }
    LocalBounds = asset->GetLocalBounds();
    return true;
}

void Decoration::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    // Must run first: the checks below read the DecorationAsset field that loading the base fills
    // in.
    SingleAddressResourceableSO::LoadFromJson(json, ctx);
    if (!DecorationAsset) {
        ctx.Error("DecorationAsset", "no address; the decoration is not offered");
        return;
    }
    // Without a locator nothing resolves at all, and that folder's own check says so.
    const RA::ResourceLocator* locator = RA::ResourceLocator::GlobalInstance();
    if (locator == nullptr || ctx.Assets() == nullptr) return;
    const RA::ResourceLocatorEntry* entry = locator->Find(RA::ResourceAddress(DecorationAsset));
    std::string name = ctx.Assets()->PathOf(DecorationAsset.get());
    // An asset for which the database gives no path is named in the messages by its own name.
    if (name.empty()) name = DecorationAsset->GetName();
    // Reported apart from a wrong type below, since here there is no location to name.
    if (entry == nullptr) {
        ctx.Error("DecorationAsset", "address " + name + " is not registered with the resource locator; the decoration is not offered");
        return;
    }
    // The selector loads the holder as soon as it lists the decoration, so this costs no extra load.
    if (std::dynamic_pointer_cast<DecorationAssetObject>(ctx.Assets()->LoadObject(entry->location)) == nullptr) {
        ctx.Error("DecorationAsset", "address " + name + " leads to " + entry->location +
                                         ", which is no DecorationAssetObject; the decoration is not offered");
    }
}
