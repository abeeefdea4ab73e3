/*
 * Starts a set of animations when the interactable object beside it raises its OnEnable event.
 * OnCreate looks up that object and gathers the sequences once, so sequences added later are not
 * started; OnEnable and OnDisable add and remove the listener.
 */
#include "Corvel/Runner/AnimatedInteractableObject.h"

#include "Corvel/Runner/InteractableObject.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Kerno/SimpleAnimations/AnimationSequence.h"

namespace Ombrix::Corvel::Runner {

void AnimatedInteractableObject::OnCreate() {
    interactableObject = GetSceneObject()->GetComponent<InteractableObject>();
    if (!interactableObject.Get())
        Engine::Log::Error("AnimatedInteractableObject has no InteractableObject beside it; it never starts moving.", this);
    for (auto* s : GetSceneObject()->GetComponentsInChildren<Kerno::SimpleAnimations::AnimationSequence>(true)) animationSequences.emplace_back(s);
}

void AnimatedInteractableObject::OnEnable() {
    if (InteractableObject* o = interactableObject.Get()) {
        o->OnEnable.AddListener(
            [this] {
                // References are resolved at each start, so a sequence that no longer exists is
                // skipped.
                for (const auto& s : animationSequences)
                    if (auto* sequence = s.Get()) sequence->StartAnimation();
            },
            this);
    }
}

void AnimatedInteractableObject::OnDisable() {
    // Removes by the owner passed to AddListener; otherwise each disable and enable would add
    // another listener and start the sequences repeatedly.
    if (InteractableObject* o = interactableObject.Get()) o->OnEnable.RemoveListeners(this);
}

}  // namespace Ombrix::Corvel::Runner

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::AnimatedInteractableObject) { type.Base<Engine::Component>(); }
