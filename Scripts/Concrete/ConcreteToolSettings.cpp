/*
 * Registers the pouring haptic as a content field on top of the settings-asset base.
 */
#include "Scripts/Concrete/ConcreteToolSettings.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(ConcreteToolSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<ConcreteToolSettings>>().Field("concretePouringHaptic", &ConcreteToolSettings::concretePouringHaptic);
}
