/*
 * Limits the fill amount and fits the sprite's box into the element's rectangle.
 */
#include "Engine/UI/Image.h"

#include <algorithm>

#include "Engine/UI/RectTransform.h"

namespace Engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::GetDrawRect() {
    RectTransform* rt = GetRectTransform();
    Rect r = rt->GetRect();
    // An empty rectangle is returned as it is, which also avoids dividing by a zero height below.
    if (!preserveAspect || !sprite.IsSet() || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float aspect = sprite.Aspect();
    const glm::vec2 pivot = rt->GetPivot();
    // A 200 x 100 rectangle with a square sprite narrows to 100, and a pivot of 0.5 moves x by 50.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

}  // namespace Engine
