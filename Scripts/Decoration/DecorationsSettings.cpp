/*
 * Binds the placement particles and the shared haptic to content names, on top of the settings
 * base type.
 */
#include "Scripts/Decoration/DecorationsSettings.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(DecorationsSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<DecorationsSettings>>()
        .Field("decorationPlacementParticles", &DecorationsSettings::decorationPlacementParticles)
        .Field("addOrRemoveDecorationHaptic", &DecorationsSettings::addOrRemoveDecorationHaptic);
}
