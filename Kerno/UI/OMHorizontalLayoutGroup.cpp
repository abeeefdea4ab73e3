/*
 * Starts the engine's horizontal layout, then uses a routine to switch the component off one frame
 * later when the flag is set.
 */
#include "Kerno/UI/OMHorizontalLayoutGroup.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Routines/Awaitables.h"

namespace Ombrix::Kerno::UI {

void OMHorizontalLayoutGroup::OnStart() {
    Engine::HorizontalLayoutGroup::OnStart();
    StartRoutine(DisableAfterFirstLayout());
}

Engine::Routine OMHorizontalLayoutGroup::DisableAfterFirstLayout() {
    // Disabling straight away in OnStart would leave the group no frame to place its children.
    co_await Engine::NextFrame();
    if (DisableInPlayMode) SetEnabled(false);
}

}  // namespace Ombrix::Kerno::UI

ENGINE_CONTENT_TYPE(Ombrix::Kerno::UI::OMHorizontalLayoutGroup) {
    type.Base<Engine::HorizontalLayoutGroup>().Field("DisableInPlayMode", &Ombrix::Kerno::UI::OMHorizontalLayoutGroup::DisableInPlayMode);
}
