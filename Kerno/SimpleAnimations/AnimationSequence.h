#pragma once
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Routines/Routine.h"
#include "Kerno/SimpleAnimations/IAnimationPart.h"

namespace Ombrix::Kerno::SimpleAnimations {

// Plays its parts one after another, once or in a loop, when it starts or when asked. A loop
// without parts ends at once; a looping pass that took no time waits a frame before the next.
class AnimationSequence : public Engine::Component {
public:
    bool PlayOnStart = false;
    bool Loop = false;
    std::vector<std::unique_ptr<IAnimationPart>> AnimationParts;

    void StartAnimation();
    Engine::Routine Animate();

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Ombrix::Kerno::SimpleAnimations
