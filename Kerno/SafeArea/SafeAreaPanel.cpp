/*
 * Fits a rectangle to the safe area by setting its anchors as fractions of the screen.
 */
#include "Kerno/SafeArea/SafeAreaPanel.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/RectTransform.h"

namespace Ombrix::Kerno::SafeArea {

void SafeAreaPanel::Fit() {
    const auto& input = Engine::Runtime::Current().GetService<Engine::Input>();
    const Engine::Rect area = input.GetSafeArea();
    const glm::vec2 screen = input.GetScreenSize();
    auto* rt = Engine::RectTransform::Ensure(GetSceneObject());
    // On a 1000 by 2000 screen, an area from (0, 100) to (1000, 1900) gives anchors (0, 0.05) and
    // (1, 0.95); the zero offsets below add no margin.
    rt->SetAnchors(area.Min() / screen, area.Max() / screen);
    rt->SetSizeDelta(glm::vec2(0.0f));
    rt->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace Ombrix::Kerno::SafeArea

ENGINE_CONTENT_TYPE(Ombrix::Kerno::SafeArea::SafeAreaPanel) { type.Base<Engine::Component>(); }
