/*
 * Copies the listed assets onto a blackboard, each keyed by its runtime class. If two share a
 * class, the later one stays and a warning is logged.
 */
#include "Kerno/BB/AssetsBlackboardSettings.h"

#include "Engine/Content/TypeBuilder.h"
#include "Kerno/BB/Blackboard.h"

ENGINE_CONTENT_TYPE(Ombrix::Kerno::BB::AssetsBlackboardSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<Ombrix::Kerno::BB::AssetsBlackboardSettings>>().Field(
        "assets", &Ombrix::Kerno::BB::AssetsBlackboardSettings::assets);
}

namespace Ombrix::Kerno::BB {

void AssetsBlackboardSettings::CopyToBlackboard(Blackboard& bb) {
    // An empty slot passes null, which Add skips with a warning.
    for (const auto& asset : assets) bb.Add(asset.get());
}

}  // namespace Ombrix::Kerno::BB
