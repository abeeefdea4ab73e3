/*
 * Registers the house's model template as a content field over its resourceable base.
 */
#include "Scripts/Saga/SagaHouse.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(SagaHouse) {
    type.Base<Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO>().Field("SagaHouseAsset", &SagaHouse::SagaHouseAsset);
}
