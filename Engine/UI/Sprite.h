#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Math/Rect.h"
#include "Engine/Render/Texture2D.h"

namespace Engine {

// A region of a texture shown by an image: the texture and the pixel rectangle in it (rows bottom
// to top, like the texture). An empty rectangle means the whole texture.
struct Sprite {
    Ref<Texture2D> texture;
    Rect rect;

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
