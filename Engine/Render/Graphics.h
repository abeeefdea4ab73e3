#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Render/TexelRect.h"

namespace Engine {

class Material;
class RenderTexture;
class Texture;

// Full-target draws, copies and clears, behaving as a GPU's would.
class Graphics {
public:
    // Runs `pass` of the material's shader over the whole target and returns the box it
    // changed (the whole target unless the kernel reports less). The source (may be null) is
    // what the kernel samples as its input; a source that is the target itself is read from a
    // snapshot of the texels the pass reads. A material without a shader logs an error and
    // draws nothing; a pass index out of range throws std::out_of_range.
    static TexelRect Blit(const Texture* source, RenderTexture& target, const Material& material, int pass = 0);
    // Copies source into target, converting the format and resampling (with the source's
    // filter mode) when the sizes differ.
    static void Blit(const Texture& source, Texture& target);
    // The same copy for the texels of `region` (target coordinates) only: the texels in the box
    // come out as the full copy gives them, the others stay as they are. With the box a draw
    // returned, a draw into a temporary texture and this copy back change what a full draw and
    // a full copy would.
    static void Blit(const Texture& source, Texture& target, const TexelRect& region);
    static void Clear(Texture& target, const Color& color);
};

}  // namespace Engine
