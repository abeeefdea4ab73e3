/*
 * Sends a chosen edge style through the static event first, then raises the instance event, whose
 * handlers can count on that order.
 */
#include "Scripts/EdgeMaking/EdgeMakingController.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(EdgeMakingController) {
    type.Base<Engine::Component>()
.Field("OnEdgeTilesPlaced", &EdgeMakingController::OnEdgeTilesPlaced);
}

void EdgeMakingController::SetEdgeTiles(const EdgeMakingTilesProperties* tileProperties) {
    OnSetEdgeTiles.Invoke(tileProperties);
    OnEdgeTilesPlaced.Invoke();
}
