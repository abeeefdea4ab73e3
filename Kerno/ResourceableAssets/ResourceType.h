/*
 * Tells apart the two kinds of registered asset; ResourceLocator.cpp gives their content names.
 */
#pragma once
#include <cstdint>

namespace Ombrix::Kerno::ResourceableAssets {

enum class ResourceType : std::int32_t { DataAsset = 0, Template = 1 };

}  // namespace Ombrix::Kerno::ResourceableAssets
