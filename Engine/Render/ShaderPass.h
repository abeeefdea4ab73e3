#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Render/TexelRect.h"

namespace Engine {

class Material;
class RenderTexture;
class Texture;

// What a pass kernel sees for one full-target draw. `target` may also be read: passes that
// blend combine with what it holds. `source` is the optional source texture of the draw.
// A kernel that writes less than the whole target sets `changedRegion` to the box it wrote
// (empty: nothing); left unset, the whole target counts as changed.
struct PassContext {
    RenderTexture& target;
    const Texture* source;
    const Material& material;
    mutable std::optional<TexelRect> changedRegion{};
};

// One pass of a shader: a C++ kernel over the whole target. It reads its properties from the
// material once per draw and then runs over plain arrays. A kernel may restrict itself to the
// texels it can change when the result equals evaluating every texel.
struct ShaderPass {
    using Kernel = std::function<void(const PassContext&)>;

    // The texels of the source the pass reads, given the draw (its changedRegion unset); an
    // empty box when it reads none. Unset: all of them. A draw whose source is its own target
    // snapshots only these.
    using SourceReads = std::function<TexelRect(const PassContext&)>;

    std::string name;
    std::vector<std::string> properties;  // property names the kernel reads
    Kernel kernel;
    SourceReads sourceReads{};
};

}  // namespace Engine
