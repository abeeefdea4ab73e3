/*
 * Registers a category and its list of positions as fields that content can fill.
 */
#include "Scripts/Decoration/DecorationCategoryPositions.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(DecorationCategoryPositions) {
    type.Field("Category", &DecorationCategoryPositions::Category).Field("Positions", &DecorationCategoryPositions::Positions);
}
