/*
 * Registers the five brush shaders at program start through the initializer of a constant. The two
 * paint shaders run the engine's stamp kernel directly, while the two erase shaders run
 * EraseStamp, which uses that kernel to measure coverage and then lowers alpha by it. The
 * composing variants list "_Canvas" as a property and the blending ones do not; without a canvas,
 * EraseStamp reads the target itself.
 */
#include "Corvel/ScratchAndPaint/BrushShaders.h"

#include <memory>

#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/ShaderPass.h"
#include "Engine/Render/StampKernel.h"

namespace Ombrix::Corvel::ScratchAndPaint {
namespace {

// Must stay above kBrushShadersRegistered: constants in one source file are initialized in order,
// and the registration copies this list.
const std::vector<std::string> kStampProperties = {"_From", "_To", "_Radius", "_Opacity", "_StepOpacity", "_MaxOpacity",
                                                   "_Brush", "_Paint", "_PaintColor", "_Stencil", "_InverseStencil"};

// Takes the stamp's coverage off the alpha of "_Canvas" (or of the target itself without one),
// writing the target over the stamp's region: the stamp is drawn, white and capped at full, into
// a cleared scratch texture there, and each texel keeps 1 - coverage of its alpha.
void EraseStamp(const Engine::PassContext& c) {
    Engine::Texture& target = c.target;
    const int w = target.GetWidth(), h = target.GetHeight();
    const Engine::StampKernel::Region r = Engine::StampKernel::ChangedRegion(Engine::StampKernel::FromMaterial(c.material), w, h);
    // The region is reported even when empty, before the early return, so the caller gets a value
    // either way.
    c.changedRegion = r;
    if (r.IsEmpty()) return;
    const Engine::Texture* canvas = c.material.GetTexture("_Canvas");
    // A canvas of another size is passed over in favour of the target, because the unchecked reads
    // below use the target's coordinates.
    const Engine::Texture& from = canvas != nullptr && canvas->GetWidth() == w && canvas->GetHeight() == h ? *canvas : target;
    Engine::RenderTexture* scratch = Engine::RenderTexture::GetTemporary(w, h);
    // Clearing the region is enough, as nothing outside it is read back from the scratch texture.
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) scratch->StoreUnchecked(x, y, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // Works on a copy so that the caller's material keeps its textures, colour and cap. With the
    // paint removed, the scratch alpha depends on the stamp and not on the paint's own alpha.
    Engine::Material coverage(c.material);
    coverage.SetTexture("_Canvas", static_cast<Engine::Texture*>(nullptr));
    coverage.SetTexture("_Paint", static_cast<Engine::Texture*>(nullptr));
    coverage.SetColor("_PaintColor", Engine::Color::White());
    coverage.SetFloat("_MaxOpacity", 1.0f);
    Engine::StampKernel::Draw({*scratch, nullptr, coverage});
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const float a = scratch->TexelUnchecked(x, y).a;
            Engine::Color dst = from.TexelUnchecked(x, y);
            // Scales alpha and leaves the colour alone: alpha 0.8 under coverage 0.25 becomes 0.8
            // x 0.75 = 0.6. Texels without coverage are still stored, since the target may not
            // hold the canvas's content yet.
            if (a > 0.0f) dst.a *= 1.0f - a;
            target.StoreUnchecked(x, y, dst);
        }
    }
    Engine::RenderTexture::ReleaseTemporary(scratch);
    target.MarkChanged();
}

// Builds a shader with a single pass and hands its ownership to the shader registry.
void Add(const char* name, Engine::ShaderPass::Kernel kernel, std::vector<std::string> properties) {
    auto shader = std::make_unique<Engine::Shader>(name, Engine::Shader::kTransparentQueue);
    shader->AddPass({"Pass0", std::move(properties), std::move(kernel)});
    Engine::Shader::Register(std::move(shader));
}

[[maybe_unused]] const bool kBrushShadersRegistered = [] {
    auto withCanvas = kStampProperties;
    withCanvas.emplace_back("_Canvas");
    // The engine's stamp reads "_Canvas" itself.
    Add(BrushShaders::kPaint, &Engine::StampKernel::Draw, withCanvas);
    Add(BrushShaders::kErase, &EraseStamp, withCanvas);
    Add(BrushShaders::kPaintBlend, &Engine::StampKernel::Draw, kStampProperties);
    Add(BrushShaders::kEraseBlend, &EraseStamp, kStampProperties);
    Add(BrushShaders::kClear, [](const Engine::PassContext& c) { c.target.Fill(c.material.GetColor("_Color")); }, {"_Color"});
    return true;
}();

}  // namespace
}  // namespace Ombrix::Corvel::ScratchAndPaint
