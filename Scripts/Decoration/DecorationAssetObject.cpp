#include "Scripts/Decoration/DecorationAssetObject.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(DecorationAssetObject) {
    type.Base<Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO>().Field("DecorationAsset", &DecorationAssetObject::DecorationAsset);
}
