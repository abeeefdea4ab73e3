/*
 * Exposes the haptic record and its two actions to content, so that events wired there can call
 * them.
 */
#include "Kerno/Haptics/HapticComponent.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Kerno::Haptics::HapticComponent;

ENGINE_CONTENT_TYPE(HapticComponent) {
    type.Base<Engine::Component>()
        .Field("Haptic", &HapticComponent::Haptic)
        .Method("Play", &HapticComponent::Play)
        .Method("Stop", &HapticComponent::Stop);
}
