#pragma once
#include "Engine/Content/Asset.h"

namespace Ombrix::Kerno::ResourceableAssets {

// An address: a small asset whose only role is its identity (kept under the asset folder "Data").
class ResourceableAddressAsset : public Engine::Asset {};

}  // namespace Ombrix::Kerno::ResourceableAssets
