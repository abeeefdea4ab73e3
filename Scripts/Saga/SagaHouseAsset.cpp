/*
 * Registers the house root component, which has no content fields.
 */
#include "Scripts/Saga/SagaHouseAsset.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(SagaHouseAsset) { type.Base<Engine::Component>(); }
