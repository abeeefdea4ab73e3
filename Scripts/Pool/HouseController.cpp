/*
 * Registers the house model root's references as content fields; PoolHolder is the one marked
 * required, the two controllers are optional.
 */
#include "Scripts/Pool/HouseController.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(HouseController) {
    type.Base<Engine::Component>()
        .Field("PoolHolder", &HouseController::PoolHolder)
        .Required()
        .Field("DecorationsController", &HouseController::DecorationsController)
        .Field("EdgeMakingController", &HouseController::EdgeMakingController);
}
