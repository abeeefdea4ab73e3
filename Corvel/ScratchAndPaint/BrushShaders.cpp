#include "Corvel/ScratchAndPaint/BrushShaders.h"

#include <memory>

#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/ShaderPass.h"
#include "Engine/Render/StampKernel.h"

namespace Ombrix::Corvel::ScratchAndPaint {
namespace {

const std::vector<std::string> kStampProperties = {"_From", "_To", "_Radius", "_Opacity", "_StepOpacity", "_MaxOpacity",
                                                   "_Brush", "_Paint", "_PaintColor", "_Stencil", "_InverseStencil"};

// The canvas the composing passes start from, copied into the target.
void CopyCanvas(const Engine::PassContext& c) {
    const Engine::Texture* canvas = c.material.GetTexture("_Canvas");
    if (canvas != nullptr && canvas != &c.target) Engine::Graphics::Blit(*canvas, c.target);
}

// Takes the stamp's coverage off the target's alpha: the stamp is drawn, white and capped at
// full, into a cleared scratch texture over its region, and each texel there keeps 1 - coverage.
void EraseStamp(const Engine::PassContext& c) {
    Engine::Texture& target = c.target;
    const int w = target.GetWidth(), h = target.GetHeight();
    const Engine::StampKernel::Region r = Engine::StampKernel::ChangedRegion(Engine::StampKernel::FromMaterial(c.material), w, h);
    if (r.x0 >= r.x1 || r.y0 >= r.y1) return;
    Engine::RenderTexture* scratch = Engine::RenderTexture::GetTemporary(w, h);
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) scratch->StoreUnchecked(x, y, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    Engine::Material coverage(c.material);
    coverage.SetTexture("_Paint", static_cast<Engine::Texture*>(nullptr));
    coverage.SetColor("_PaintColor", Engine::Color::White());
    coverage.SetFloat("_MaxOpacity", 1.0f);
    Engine::StampKernel::Draw({*scratch, nullptr, coverage});
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const float a = scratch->TexelUnchecked(x, y).a;
            if (!(a > 0.0f)) continue;
            Engine::Color dst = target.TexelUnchecked(x, y);
            dst.a *= 1.0f - a;
            target.StoreUnchecked(x, y, dst);
        }
    }
    Engine::RenderTexture::ReleaseTemporary(scratch);
    target.MarkChanged();
}

void Add(const char* name, Engine::ShaderPass::Kernel kernel, std::vector<std::string> properties) {
    auto shader = std::make_unique<Engine::Shader>(name, Engine::Shader::kTransparentQueue);
    shader->AddPass({"Pass0", std::move(properties), std::move(kernel)});
    Engine::Shader::Register(std::move(shader));
}

[[maybe_unused]] const bool kRegistered = [] {
    auto withCanvas = kStampProperties;
    withCanvas.emplace_back("_Canvas");
    Add(BrushShaders::kPaint, [](const Engine::PassContext& c) { CopyCanvas(c), Engine::StampKernel::Draw(c); }, withCanvas);
    Add(BrushShaders::kErase, [](const Engine::PassContext& c) { CopyCanvas(c), EraseStamp(c); }, withCanvas);
    Add(BrushShaders::kPaintBlend, &Engine::StampKernel::Draw, kStampProperties);
    Add(BrushShaders::kEraseBlend, &EraseStamp, kStampProperties);
    Add(BrushShaders::kClear, [](const Engine::PassContext& c) { c.target.Fill(c.material.GetColor("_Color")); }, {"_Color"});
    return true;
}();

}  // namespace
}  // namespace Ombrix::Corvel::ScratchAndPaint
