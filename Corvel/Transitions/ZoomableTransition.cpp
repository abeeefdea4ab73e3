#include "Corvel/Transitions/ZoomableTransition.h"

#include "Corvel/Zoomable/ZoomableManager.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Routines/Awaitables.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Transitions::ZoomableTransition) {
    using T = Ombrix::Corvel::Transitions::ZoomableTransition;
    type.Base<Ombrix::Corvel::Transitions::ITransition>()
        .Field("HasCustomZoom", &T::HasCustomZoom)
        .Field("ZoomData", &T::ZoomData)
        .Field("Duration", &T::Duration);
}

namespace Ombrix::Corvel::Transitions {

Engine::Routine ZoomableTransition::GetTransitionRoutine() {
    Zoomable::ZoomableManager* zoom = Zoomable::ZoomableManager::CreateZoomableManagerIfDoesntExist();
    zoom->SetZoom(HasCustomZoom ? ZoomData : zoom->originalZoomData, Duration);
    // The tween is handed back as a plain value: the routine goes on a frame later.
    co_await Engine::NextFrame();
}

}  // namespace Ombrix::Corvel::Transitions
