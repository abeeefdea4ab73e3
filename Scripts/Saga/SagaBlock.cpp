/*
 * Registers the block's list of house spots as a content field.
 */
#include "Scripts/Saga/SagaBlock.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(SagaBlock) { type.Field("HouseLocations", &SagaBlock::HouseLocations); }
