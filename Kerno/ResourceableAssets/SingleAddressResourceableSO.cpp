/*
 * Registers the single-address data asset as abstract, with its address asset as the one field.
 */
#include "Kerno/ResourceableAssets/SingleAddressResourceableSO.h"

#include "Engine/Content/TypeBuilder.h"

namespace RA = Ombrix::Kerno::ResourceableAssets;

ENGINE_CONTENT_TYPE(RA::SingleAddressResourceableSO) {
    type.Base<RA::ResourceableDataAsset>().Abstract().Field("Address", &RA::SingleAddressResourceableSO::Address);
}
