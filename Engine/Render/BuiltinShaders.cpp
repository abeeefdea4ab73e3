/*
 * Registers the built-in shaders by name with the shader library. A shader with CPU work gets a
 * pass made of a name, its property names, a kernel and, for some, a function telling which region
 * of the source the kernel reads. Kernels draw into the context's target and can report the
 * altered texels through changedRegion. The scene shaders are registered with a name and a queue
 * but no pass.
 */
#include "Engine/Render/BuiltinShaders.h"

#include <memory>

#include "Engine/Render/FluidShaders.h"
#include "Engine/Render/FullPaintKernel.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/LayerKernel.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/StampKernel.h"

namespace Engine {

void BuiltinShaders::RegisterAll() {
    auto clear = std::make_unique<Shader>(kClear);
    clear->AddPass({"Clear", {"_Color"}, [](const PassContext& c) { c.target.Fill(c.material.GetColor("_Color")); }});
    Shader::Register(std::move(clear));

    auto copy = std::make_unique<Shader>(kCopy);
    // A copy of the target onto itself leaves it as it is: it reads and changes nothing.
    copy->AddPass({"Copy", {"_MainTex"},
                   [](const PassContext& c) {
                       // A source given with the draw takes precedence over the material's main
                       // texture. With neither, the target keeps its contents.
                       const Texture* src = c.source != nullptr ? c.source : c.material.GetMainTexture();
                       // The empty rectangle reports that no texel changed.
                       if (src == &c.target) c.changedRegion = TexelRect{};
                       else if (src != nullptr) Graphics::Blit(*src, c.target);
                   },
                   [](const PassContext& c) {
                       // The region spans the target's size, even though the copy may resample a
                       // source of another size.
                       return c.source == &c.target ? TexelRect{} : TexelRect::Whole(c.target.GetWidth(), c.target.GetHeight());
                   }});
    // Register takes ownership, so the local pointer is empty from here on and passes must be
    // added before this call.
    Shader::Register(std::move(copy));

    // It blends over what is already there, hence the transparent queue.
    auto stamp = std::make_unique<Shader>(kStamp, Shader::kTransparentQueue);
    stamp->AddPass({"Stamp",
                    {"_From", "_To", "_Radius", "_Opacity", "_StepOpacity", "_MaxOpacity", "_Brush", "_Paint",
                     "_PaintColor", "_Stencil", "_InverseStencil", "_Canvas"},
                    &StampKernel::Draw,
                    // It blends over its target (or "_Canvas"), never its source.
                    [](const PassContext&) { return TexelRect{}; }});
    Shader::Register(std::move(stamp));

    FluidShaders::RegisterAll();
    // Both blend over their target; a draw from the target onto itself reads all of it.
    auto layer = std::make_unique<Shader>(kLayer, Shader::kTransparentQueue);
    layer->AddPass({"Layer", {"_MainTex"}, &LayerKernel::Draw});
    Shader::Register(std::move(layer));
    auto fullPaint = std::make_unique<Shader>(kFullPaint);
    fullPaint->AddPass({"FullPaint", {"_MainTex", "_Rotation", "_Radius"}, &FullPaintKernel::Draw});
    Shader::Register(std::move(fullPaint));

    // These names carry no pass and keep the constructor's default queue.
    for (const char* name : {kStandard, kUnlit, kToon}) Shader::Register(std::make_unique<Shader>(name));
    for (const char* name : {kStandardTransparent, kUnlitTransparent, kWater}) {
        auto shader = std::make_unique<Shader>(name, Shader::kTransparentQueue);
        // The transparent scene shaders get this tag on top of the queue; the stamp and layer
        // shaders above share the queue without it.
        shader->SetTag("RenderType", "Transparent");
        Shader::Register(std::move(shader));
    }
}

}  // namespace Engine
