/*
 * Describes the two-address template to the content system, with field names spelled exactly like
 * the members, double p in "TuppleSecondAddress" included.
 */
#include "Kerno/ResourceableAssets/DoubleTupleAddressResourceableTemplate.h"

#include "Engine/Content/TypeBuilder.h"

namespace RA = Ombrix::Kerno::ResourceableAssets;

ENGINE_CONTENT_TYPE(RA::DoubleTupleAddressResourceableTemplate) {
    type.Base<RA::ResourceableAssetBehaviour>()
        .Field("TupleFirstAddress", &RA::DoubleTupleAddressResourceableTemplate::TupleFirstAddress)
        .Field("TuppleSecondAddress", &RA::DoubleTupleAddressResourceableTemplate::TuppleSecondAddress);
}
