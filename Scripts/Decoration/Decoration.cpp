#include "Scripts/Decoration/Decoration.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Decoration) {
    type.Base<Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO>()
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
