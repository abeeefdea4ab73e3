/*
 * Registers the single-address template component, with its address asset as the one content
 * field.
 */
#include "Kerno/ResourceableAssets/SingleAddressResourceableTemplate.h"

#include "Engine/Content/TypeBuilder.h"

namespace RA = Ombrix::Kerno::ResourceableAssets;

ENGINE_CONTENT_TYPE(RA::SingleAddressResourceableTemplate) {
    type.Base<RA::ResourceableAssetBehaviour>().Field("Address", &RA::SingleAddressResourceableTemplate::Address);
}
