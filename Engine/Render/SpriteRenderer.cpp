/*
 * Derives a sprite's size from its pixel rect and turns it into a world box through the object's
 * transform.
 */
#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/Transform.h"

namespace Engine {

Rect SpriteRenderer::GetPixelRect() const {
    if (textureRect.width != 0.0f && textureRect.height != 0.0f) return textureRect;
    const Texture* t = texture.Get();
    return t != nullptr ? Rect(0, 0, static_cast<float>(t->GetWidth()), static_cast<float>(t->GetHeight())) : Rect();
}

glm::vec2 SpriteRenderer::GetLocalSize() const {
    const Rect r = GetPixelRect();
    // A 200 x 100 pixel rect at 100 pixels per unit is 2 x 1; a scale of zero or less gives no
    // size instead of dividing.
    return pixelsPerUnit > 0.0f ? glm::vec2(r.width, r.height) / pixelsPerUnit : glm::vec2(0.0f);
}

Bounds SpriteRenderer::GetWorldBounds() const {
    const glm::vec2 h = GetLocalSize() * 0.5f;
    const Transform* t = GetTransform();
    Bounds b(t->TransformPoint({-h.x, -h.y, 0}), glm::vec3(0.0f));
    // All four corners count: under rotation, two opposite ones can span too small a box.
    b.Encapsulate(t->TransformPoint({h.x, -h.y, 0}));
    b.Encapsulate(t->TransformPoint({h.x, h.y, 0}));
    b.Encapsulate(t->TransformPoint({-h.x, h.y, 0}));
    return b;
}

}  // namespace Engine
