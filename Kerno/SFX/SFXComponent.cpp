/*
 * Exposes the sound to content, with Play and Stop as methods that events can call.
 */
#include "Kerno/SFX/SFXComponent.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Kerno::SFX::SFXComponent;

ENGINE_CONTENT_TYPE(SFXComponent) {
    type.Base<Engine::Component>()
        .Field("SFX", &SFXComponent::SFX)
        .Method("Play", &SFXComponent::Play)
        .Method("Stop", &SFXComponent::Stop);
}
