/*
 * Combines a graphic's colours and looks up its canvas and rectangle.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

Color Graphic::GetDrawColor() const {
    Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    // Groups affect only alpha: 0.8 with tint 0.5 and group alpha 0.5 gives 0.2.
    c.a *= CanvasGroup::EffectiveAlpha(GetSceneObject());
    return c;
}

RectTransform* Graphic::GetRectTransform() { return RectTransform::Ensure(GetSceneObject()); }

Canvas* Graphic::GetCanvas() const { return GetSceneObject()->GetComponentInParent<Canvas>(true); }

// Gives the object its rectangle at creation, before anything asks for it.
void Graphic::OnCreate() { RectTransform::Ensure(GetSceneObject()); }

}  // namespace Engine
