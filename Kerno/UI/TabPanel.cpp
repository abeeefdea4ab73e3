/*
 * Switches the panel's object on or off and then raises the matching event, so listeners find the
 * new state already in place. OnShow is likewise raised when the panel was already active.
 */
#include "Kerno/UI/TabPanel.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"

namespace Ombrix::Kerno::UI {

void TabPanel::Show() {
    GetSceneObject()->SetActive(true);
    OnShow.Invoke();
}

void TabPanel::Hide() {
    GetSceneObject()->SetActive(false);
    OnHide.Invoke();
}

}  // namespace Ombrix::Kerno::UI

using Ombrix::Kerno::UI::TabPanel;

ENGINE_CONTENT_TYPE(TabPanel) {
    type.Base<Engine::Component>().Field("OnShow", &TabPanel::OnShow).Field("OnHide", &TabPanel::OnHide);
}
