/*
 * Copies the layout group's preferred size onto the rectangle.
 */
#include "Engine/UI/ContentSizeFitter.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

void ContentSizeFitter::FitNow() {
    auto* group = GetComponent<LayoutGroup>();
    if (!group) return;
    RectTransform* rt = RectTransform::Ensure(GetSceneObject());
    // Read once before either axis is resized, so the new width cannot alter the height applied
    // below.
    const glm::vec2 preferred = group->GetPreferredSize();
    if (fitHorizontal) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (fitVertical) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

}  // namespace Engine
