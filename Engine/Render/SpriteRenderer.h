#pragma once
#include <memory>

#include "Engine/Core/Color.h"
#include "Engine/Core/HeldOrBorrowed.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Rect.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"

namespace Engine {

// A textured rectangle in the object's XY plane, centred on the object (pivot at the centre).
// `textureRect` is the part of the texture shown, in pixels (the whole texture when empty);
// its size in world units is the rect's size divided by pixelsPerUnit.
class SpriteRenderer : public Renderer {
public:
    Kind GetKind() const override { return Kind::Sprite; }
    Ref<Texture> texture;
    Rect textureRect;
    float pixelsPerUnit = 100.0f;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // The rect shown, in pixels; the whole texture when textureRect is empty.
    Rect GetPixelRect() const;
    glm::vec2 GetLocalSize() const;
    Bounds GetWorldBounds() const override;

    // The texture as the asset this renderer keeps alive (content names it by path); one set by
    // plain pointer reads as a pointer that does not own it.
    std::shared_ptr<Texture> GetTextureAsset() const { return HeldOrBorrowed(held_, texture.Get()); }
    void SetTextureAsset(std::shared_ptr<Texture> t) {
        texture = Ref<Texture>(t.get());
        held_ = std::move(t);
    }

private:
    std::shared_ptr<Texture> held_;
};

}  // namespace Engine
