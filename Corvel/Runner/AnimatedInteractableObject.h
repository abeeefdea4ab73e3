#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Kerno::SimpleAnimations {
class AnimationSequence;
}

namespace Ombrix::Corvel::Runner {

class InteractableObject;

// An obstacle that moves: its animation sequences (on its object and below) start when its
// interactable object is enabled.
class AnimatedInteractableObject : public Engine::Component {
public:
    const std::vector<Engine::Ref<Kerno::SimpleAnimations::AnimationSequence>>& GetAnimationSequences() const { return animationSequences; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<InteractableObject> interactableObject;
    std::vector<Engine::Ref<Kerno::SimpleAnimations::AnimationSequence>> animationSequences;
};

}  // namespace Ombrix::Corvel::Runner
