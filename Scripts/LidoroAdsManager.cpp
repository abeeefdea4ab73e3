/*
 * Registers the ads manager type and a startup hook that adds one to the scene if it is missing.
 */
#include "Scripts/LidoroAdsManager.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"

ENGINE_CONTENT_TYPE(LidoroAdsManager) { type.Base<Ombrix::Corvel::Ads::AdsManager>(); }

[[maybe_unused]] static const bool kCreateAds = (Engine::Runtime::RegisterStartupHook("LidoroAdsManager", [] {
    Ombrix::Corvel::Ads::AdsManager::AddAdsOnSceneIfMissing<LidoroAdsManager>();
}), true);
