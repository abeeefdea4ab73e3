#pragma once
#include <memory>

#include <glm/vec4.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Rect.h"
#include "Engine/Render/Texture2D.h"

namespace Engine {

// A region of a texture shown by an image: the texture and the pixel rectangle in it (rows bottom
// to top, like the texture). An empty rectangle means the whole texture. The border (left,
// bottom, right, top, in pixels) marks the edges a sliced image keeps unstretched.
//
// Content names a sprite by its texture's path, or as {"Texture": path, "Rect": {...},
// "Border": [l, b, r, t]}; such a sprite keeps its texture loaded.
struct Sprite {
    Ref<Texture2D> texture;
    Rect rect;
    glm::vec4 border{0.0f};
    std::shared_ptr<Texture2D> asset;

    void SetTexture(std::shared_ptr<Texture2D> t) {
        texture = Ref<Texture2D>(t.get());
        asset = std::move(t);
    }
    bool HasBorder() const { return border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f; }

    bool IsSet() const { return texture.IsAlive(); }
    // The pixel region actually used.
    Rect PixelRect() const {
        if (rect.width != 0.0f && rect.height != 0.0f) return rect;
        const Texture2D* t = texture.Get();
        return t ? Rect(0.0f, 0.0f, float(t->GetWidth()), float(t->GetHeight())) : Rect();
    }
    // Width over height, 1 when unknown.
    float Aspect() const {
        const Rect r = PixelRect();
        return r.height != 0.0f ? r.width / r.height : 1.0f;
    }
};

}  // namespace Engine
