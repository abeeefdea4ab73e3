#pragma once
#include "Engine/Core/Color.h"

namespace Engine {

class Material;
class RenderTexture;
class Texture;

// Full-target draws, copies and clears, behaving as a GPU's would.
class Graphics {
public:
    // Runs `pass` of the material's shader over the whole target. The source (may be null) is
    // what the kernel samples as its input; a source that is the target itself is read from a
    // snapshot. A material without a shader logs an error and draws nothing; a pass index out
    // of range throws std::out_of_range.
    static void Blit(const Texture* source, RenderTexture& target, const Material& material, int pass = 0);
    // Copies source into target, converting the format and resampling (with the source's
    // filter mode) when the sizes differ.
    static void Blit(const Texture& source, Texture& target);
    static void Clear(Texture& target, const Color& color);
};

}  // namespace Engine
