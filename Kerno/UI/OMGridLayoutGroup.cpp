/*
 * Runs the engine's grid layout at start, then waits one frame and disables the component if asked
 * to.
 */
#include "Kerno/UI/OMGridLayoutGroup.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Routines/Awaitables.h"

namespace Ombrix::Kerno::UI {

void OMGridLayoutGroup::OnStart() {
    Engine::GridLayoutGroup::OnStart();
    StartRoutine(DisableAfterFirstLayout());
}

Engine::Routine OMGridLayoutGroup::DisableAfterFirstLayout() {
    co_await Engine::NextFrame();
    // Read after the wait, so a change made during the first frame still counts.
    if (DisableInPlayMode) SetEnabled(false);
}

}  // namespace Ombrix::Kerno::UI

ENGINE_CONTENT_TYPE(Ombrix::Kerno::UI::OMGridLayoutGroup) {
    type.Base<Engine::GridLayoutGroup>().Field("DisableInPlayMode", &Ombrix::Kerno::UI::OMGridLayoutGroup::DisableInPlayMode);
}
