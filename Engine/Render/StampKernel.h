#pragma once
#include <glm/vec2.hpp>

#include "Engine/Core/Color.h"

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
        bool inverseStencil = false;
    };
    // Inclusive-exclusive texel box [x0, x1) x [y0, y1).
    struct Region {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    static Params FromMaterial(const Material& material);
    // The texels the stamp can change, clipped to the target.
    static Region ChangedRegion(const Params& p, int width, int height);

    // The pass kernel: evaluates the changed region only, parallel over rows when large.
    static void Draw(const PassContext& context);
    // The same stamp evaluated at every texel of the target, for checking Draw.
    static void DrawFullTarget(const Params& p, Texture& target);

private:
    static void DrawRows(const Params& p, Texture& target, int x0, int x1, int y0, int y1);
};

}  // namespace Engine
