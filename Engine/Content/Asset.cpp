/*
 * Fills registered fields from the file, with "Class" named apart from them.
 */
#include "Engine/Content/Asset.h"

#include "Engine/Content/TypeRegistry.h"

namespace Engine {

void Asset::LoadFromJson(const Json& json, LoadContext& ctx) { TypeRegistry::LoadFields(*this, json, ctx, "", {"Class"}); }

}  // namespace Engine
