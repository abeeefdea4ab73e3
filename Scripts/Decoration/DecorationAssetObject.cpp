/*
 * Decides whether a holder's template can serve as a decoration and reports a content error at
 * load time if not. IsUsable goes from the template to its root, the root's component and the
 * ghost's renderers, and stops at the first gap.
 */
#include "Scripts/Decoration/DecorationAssetObject.h"

#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/MeshRenderer.h"
#include "Scripts/Decoration/DecorationAsset.h"

ENGINE_CONTENT_TYPE(DecorationAssetObject) {
    type.Base<Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO>().Field("DecorationAsset", &DecorationAssetObject::DecorationAsset);
}

bool DecorationAssetObject::IsUsable(std::string& why) const {
    const Engine::SceneObject* root = DecorationAsset ? DecorationAsset->GetRoot() : nullptr;
    // The :: picks the component type over the template field of the same name.
    const ::DecorationAsset* asset = root != nullptr ? root->GetComponent<::DecorationAsset>() : nullptr;
    if (asset == nullptr) {
        // `why` is written only on failure; on success the caller's text stays as it was.
        why = root == nullptr ? "no template" : "the template's root has no DecorationAsset";
        return false;
    }
    const Engine::SceneObject* ghost = asset->PlaceholderObject.Get();
    if (ghost == nullptr || ghost->GetComponentsInChildren<Engine::MeshRenderer>(true).empty()) {
        why = "the template has no mesh renderer under its PlaceholderObject";
        return false;
    }
    return true;
}

void DecorationAssetObject::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    SingleAddressResourceableSO::LoadFromJson(json, ctx);
    std::string why;
    // Such a decoration would have no box: it could never be placed. The selector leaves it out.
    if (!IsUsable(why)) ctx.Error("DecorationAsset", why + "; the decoration is not offered");
}
