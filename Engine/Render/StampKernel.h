#pragma once
#include <glm/vec2.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Render/TexelRect.h"

namespace Engine {

class Material;
class RenderTexture;
class Texture;
struct PassContext;

// The example brush stamp: draws the brush along the segment "_From"-"_To" (texture
// coordinates) with radius "_Radius", coloured by "_Paint" x "_PaintColor", masked by "_Stencil"
// ("_InverseStencil" 1 inverts it), with opacity "_Opacity" (or "_StepOpacity" when "_Opacity"
// is not set, as a fill material has), blended over the target and capped at "_MaxOpacity".
// Without "_Brush" the shape is a disc with a soft rim; with it, the brush texture's alpha
// across the stamp's square. Only texels within the radius change.
//
// With "_Canvas" set (a texture of the target's size) the stamp blends over the canvas instead
// of the target and writes the result into the target: a full draw makes the target a copy of
// the canvas with the stamp applied. The pass still writes only its changed region, which it
// reports, so the caller copies back only that box (Graphics::Blit returns it).
class StampKernel {
public:
    struct Params {
        glm::vec2 from{0.0f}, to{0.0f};
        float radius = 0.0f;
        float opacity = 0.0f;
        float maxOpacity = 1.0f;
        Color paintColor = Color::White();
        const Texture* paint = nullptr;
        const Texture* brush = nullptr;
        const Texture* stencil = nullptr;
        const Texture* canvas = nullptr;
        bool inverseStencil = false;
    };
    using Region = TexelRect;

    static Params FromMaterial(const Material& material);
    // The texels the stamp can change, clipped to the target.
    static Region ChangedRegion(const Params& p, int width, int height);

    // The pass kernel: evaluates the changed region only, row by row, parallel over rows when
    // large, and reports that region to the draw.
    static void Draw(const PassContext& context);
    // The same stamp evaluated texel by texel over the whole target, for checking Draw.
    static void DrawFullTarget(const Params& p, Texture& target);
};

}  // namespace Engine
