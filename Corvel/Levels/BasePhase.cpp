/*
 * Decides whether a phase is skipped and passes its completion on to the level controller.
 */
#include "Corvel/Levels/BasePhase.h"

#include "Corvel/Levels/ILevelController.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

namespace Ombrix::Corvel::Levels {

bool BasePhase::ShouldSkip(bool isRestart) {
    InjectFromBB();
    // The restart flag is tested first, so ShouldSkipPhase is not called when it already decides.
    if (isRestart && SkipWhenRestart) return true;
    return ShouldSkipPhase();
}

void BasePhase::CompletePhase() {
    // SetLvlC must have run before; without a controller the completion is logged and dropped.
    if (lvlC_ == nullptr) {
        Engine::Log::Error("Phase " + GetSceneObject()->GetName() + " completed without a level controller.", this);
        return;
    }
    lvlC_->CompletePhase();
}

}  // namespace Ombrix::Corvel::Levels

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::BasePhase) {
    type.Base<Ombrix::Kerno::BB::InjectableSerializedBehaviour>().Abstract().Field("SkipWhenRestart",
                                                                                   &Ombrix::Corvel::Levels::BasePhase::SkipWhenRestart);
}
