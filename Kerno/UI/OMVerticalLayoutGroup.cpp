/*
 * Keeps the engine's vertical layout running through its start and one further frame, then
 * disables the component if the flag is set. The flag is read after the wait, so a change made
 * during that frame still counts.
 */
#include "Kerno/UI/OMVerticalLayoutGroup.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Routines/Awaitables.h"

namespace Ombrix::Kerno::UI {

void OMVerticalLayoutGroup::OnStart() {
    Engine::VerticalLayoutGroup::OnStart();
    StartRoutine(DisableAfterFirstLayout());
}

Engine::Routine OMVerticalLayoutGroup::DisableAfterFirstLayout() {
    co_await Engine::NextFrame();
    if (DisableInPlayMode) SetEnabled(false);
}

}  // namespace Ombrix::Kerno::UI

ENGINE_CONTENT_TYPE(Ombrix::Kerno::UI::OMVerticalLayoutGroup) {
    type.Base<Engine::VerticalLayoutGroup>().Field("DisableInPlayMode", &Ombrix::Kerno::UI::OMVerticalLayoutGroup::DisableInPlayMode);
}
