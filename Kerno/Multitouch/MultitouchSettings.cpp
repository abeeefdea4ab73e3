/*
 * Binds the two stored flags to their content names. The binding sits in a static member function
 * because the flags are private; the registration below only forwards to it.
 */
#include "Kerno/Multitouch/MultitouchSettings.h"

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Kerno::Multitouch {

void MultitouchSettings::Describe(Engine::TypeBuilder<MultitouchSettings>& type) {
    type.Base<SettingsAsset<MultitouchSettings>>()
        .Field("supportMultitouch", &MultitouchSettings::supportMultitouch)
        .Field("isDefaultMultitouchEnabled", &MultitouchSettings::isDefaultMultitouchEnabled);
}

}  // namespace Ombrix::Kerno::Multitouch

ENGINE_CONTENT_TYPE(Ombrix::Kerno::Multitouch::MultitouchSettings) {
    Ombrix::Kerno::Multitouch::MultitouchSettings::Describe(type);
}
