/*
 * Remembers the game time at which the named phase was first seen and reports when the delay since
 * then has passed; later phase changes do not reset it.
 */
#include "App/PhaseScreenshot.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/LidoroLevelController.h"

namespace App {

bool PhaseScreenshot::IsDue(Engine::Runtime& runtime) {
    const double now = runtime.GetTime().time;
    if (!firstCurrent_) {
        const auto* controller = runtime.GetScenes().FindFirst<LidoroLevelController>();
        const auto* phase = controller ? controller->GetCurrentPhase() : nullptr;
        if (phase != nullptr && phase->GetSceneObject()->GetName() == phaseName_) firstCurrent_ = now;
    }
    // The small tolerance absorbs rounding in summed frame times.
    return firstCurrent_ && now + 1e-9 >= *firstCurrent_ + delay_;
}

}  // namespace App
