/*
 * Makes HitGround callable from animation clips by its registered name, which has to match the
 * event in the clip.
 */
#include "Scripts/Digging/ShovelAnimationEventHandler.h"

#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(ShovelAnimationEventHandler) {
    type.Base<Engine::Component>();
    Engine::AnimationEventRegistry::Register<ShovelAnimationEventHandler>("HitGround", &ShovelAnimationEventHandler::HitGround);
}
