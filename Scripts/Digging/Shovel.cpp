/*
 * Drives the shovel's animation and passes its ground hits on. Dig and Stop set the animator's
 * parameter; the hits return later through the animation event handler and are raised again as
 * OnHitGround, which DiggingTool listens to.
 */
#include "Scripts/Digging/Shovel.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

ENGINE_CONTENT_TYPE(Shovel) { type.Base<Engine::Component>(); }

void Shovel::OnCreate() {
    animator = GetComponent<Engine::Animator>();
    shovelAnimationEventHandler = GetComponent<ShovelAnimationEventHandler>();
    if (animator.Get() == nullptr) Engine::Log::Error("Shovel has no Animator on its object; it cannot dig.", this);
    if (ShovelAnimationEventHandler* handler = shovelAnimationEventHandler.Get()) {
        // Holds a bare this, so OnDestroy has to remove it.
        handler->OnHitGround.AddListener([this] { OnHitGround.Invoke(); }, this);
    } else {
        Engine::Log::Error("Shovel has no ShovelAnimationEventHandler on its object; strokes never land.", this);
    }
}

void Shovel::OnEnable() {
    // Back to the default state from its start.
    if (Engine::Animator* a = animator.Get()) a->Rebind();
}

void Shovel::OnDestroy() {
    if (ShovelAnimationEventHandler* handler = shovelAnimationEventHandler.Get()) handler->OnHitGround.RemoveListeners(this);
}

// Sets the playback speed too; Stop leaves that as it is.
void Shovel::Dig(float digSpeed) {
    Engine::Animator* a = animator.Get();
    if (a == nullptr) return;
    a->speed = digSpeed;
    a->SetBool("IsInteracting", true);
}

void Shovel::Stop() {
    if (Engine::Animator* a = animator.Get()) a->SetBool("IsInteracting", false);
}
