#pragma once
#include "Engine/Render/TexelRect.h"

namespace Engine {

class Texture;
struct PassContext;

// Composites a layer over its target (straight alpha, source over): the pass of "Engine/Layer",
// which layers its source (else "_MainTex"). A source of another size is sampled at the target
// texel's texture coordinate.
class LayerKernel {
public:
    static void Draw(const PassContext& context);
    // The same composite for the texels of `region` only; returns the box written (clipped)
    // and marks it changed. Over a box it gives the texels a full draw gives there.
    static TexelRect DrawRegion(const Texture& source, Texture& target, const TexelRect& region);
};

}  // namespace Engine
