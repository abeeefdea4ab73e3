#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Material;
class RenderTexture;
class Texture;

// What a pass kernel sees for one full-target draw. `target` may also be read: passes that
// blend combine with what it holds. `source` is the optional source texture of the draw.
struct PassContext {
    RenderTexture& target;
    const Texture* source;
    const Material& material;
};

// One pass of a shader: a C++ kernel over the whole target. It reads its properties from the
// material once per draw and then runs over plain arrays. A kernel may restrict itself to the
// texels it can change when the result equals evaluating every texel.
struct ShaderPass {
    using Kernel = std::function<void(const PassContext&)>;

    std::string name;
    std::vector<std::string> properties;  // property names the kernel reads
    Kernel kernel;
};

}  // namespace Engine
