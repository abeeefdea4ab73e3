/*
 * Registers the analytics manager type, and a startup hook under the same name adds one to the
 * scene if it is missing.
 */
#include "Scripts/LidoroAnalyticsManager.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"

ENGINE_CONTENT_TYPE(LidoroAnalyticsManager) { type.Base<Ombrix::Corvel::Analytics::AnalyticsManager>(); }

[[maybe_unused]] static const bool kCreateAnalytics = (Engine::Runtime::RegisterStartupHook("LidoroAnalyticsManager", [] {
    Ombrix::Corvel::Analytics::AnalyticsManager::AddAnalyticsOnSceneIfMissing<LidoroAnalyticsManager>();
}), true);
