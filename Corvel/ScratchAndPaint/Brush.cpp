/*
 * Stamps strokes onto a canvas and fills it, using two materials made from one shader. The
 * materials must exist before paint, brush or stencil are set, because the setters skip a missing
 * material and keep nothing for later. Paint writes a segment into the stamp material and leaves
 * the transfer to StampOnto; PaintFull clears the canvas when that gives the same result and
 * otherwise draws the fill material. Both first ask Ready whether there is a canvas and a
 * material.
 */
#include "Corvel/ScratchAndPaint/Brush.h"

#include "Corvel/ScratchAndPaint/BrushShaders.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Graphics.h"

// An absent shader is written as an empty name, and an empty name is read back as none without a
// library search.
ENGINE_CONTENT_TYPE(Ombrix::Corvel::ScratchAndPaint::Brush) {
    using B = Ombrix::Corvel::ScratchAndPaint::Brush;
    // Shaders by their name in the shader library; an unknown name reads as none.
    type.Base<Engine::Component>().Accessor<std::string>(
        "PaintShader", [](const B& b) { return b.PaintShader ? b.PaintShader->GetName() : std::string(); },
        [](B& b, std::string name) { b.PaintShader = name.empty() ? nullptr : Engine::Shader::Find(name); });
}

namespace Ombrix::Corvel::ScratchAndPaint {

void Brush::CreateMaterials() {
    if (PaintShader == nullptr) {
        Engine::Log::Error("Brush on '" + GetSceneObject()->GetName() + "' has no PaintShader; it cannot paint.", this);
        return;
    }
    // Calling this again replaces both materials and so drops all that the setters had put into
    // the old ones, the canvas texture included.
    paintMaterial = std::make_unique<Engine::Material>(PaintShader, "BrushStamp");
    paintFullMaterial = std::make_unique<Engine::Material>(PaintShader, "BrushFill");
    // The fill is a stamp along the canvas's diagonal, from (0,0) to (1,1). Its radius and maximum
    // opacity stay at 1, since their setters change the stamp material alone.
    paintFullMaterial->SetVector("_From", {0.0f, 0.0f, 0.0f, 0.0f});
    paintFullMaterial->SetVector("_To", {1.0f, 1.0f, 0.0f, 0.0f});
    paintFullMaterial->SetFloat("_Radius", 1.0f);
    paintFullMaterial->SetFloat("_StepOpacity", 1.0f);
    paintFullMaterial->SetFloat("_MaxOpacity", 1.0f);
    paintMaterial->SetFloat("_Radius", 1.0f);
    paintMaterial->SetFloat("_MaxOpacity", 1.0f);
}

void Brush::ReleaseMaterials() {
    paintMaterial.reset();
    paintFullMaterial.reset();
}

void Brush::SetCanvas(Engine::RenderTexture* target) {
    canvas = target;
    // The texture is bound only in this call, so the stamp material has to exist by then.
    if (paintMaterial && ReadsCanvas()) paintMaterial->SetTexture("_Canvas", target);
}

// White is the neutral tint: multiplied with the texture it leaves the colours as they are.
void Brush::SetPaint(Engine::Texture* texture) { SetPaint(texture, Engine::Color::White()); }
void Brush::SetPaint(const Engine::Color& color) { SetPaint(nullptr, color); }

void Brush::SetPaint(Engine::Texture* texture, const Engine::Color& color) {
    // Both materials get the same paint, so a fill matches the stamps.
    for (Engine::Material* m : {paintMaterial.get(), paintFullMaterial.get()}) {
        if (m == nullptr) continue;
        m->SetTexture("_Paint", texture);
        m->SetColor("_PaintColor", color);
    }
}

void Brush::SetStencil(Engine::Texture* stencil, bool inverseStencil) {
    for (Engine::Material* m : {paintMaterial.get(), paintFullMaterial.get()}) {
        if (m == nullptr) continue;
        m->SetTexture("_Stencil", stencil);
        m->SetFloat("_InverseStencil", inverseStencil ? 1.0f : 0.0f);
    }
}

void Brush::SetBrush(Engine::Texture* texture) {
    // The brush shape belongs to stamps; the fill material never receives it.
    if (paintMaterial) paintMaterial->SetTexture("_Brush", texture);
}
void Brush::SetPaintRadius(float radius) {
    if (paintMaterial) paintMaterial->SetFloat("_Radius", radius);
}
void Brush::SetPaintStepOpacity(float stepOpacity) {
    if (paintMaterial) paintMaterial->SetFloat("_Opacity", stepOpacity);
}
void Brush::SetPaintMaxOpacity(float maxOpacity) {
    if (paintMaterial) paintMaterial->SetFloat("_MaxOpacity", maxOpacity);
}

bool Brush::Ready(const char* what) {
    if (canvas.Get() == nullptr) {
        Engine::Log::Error(std::string("Brush on '") + GetSceneObject()->GetName() + "': " + what + " without a canvas; nothing drawn.", this);
        return false;
    }
    // No message here: a missing shader was already logged by CreateMaterials.
    return paintMaterial != nullptr;
}

void Brush::Paint(const glm::vec2& from, const glm::vec2& to) {
    if (!Ready("a stamp")) return;
    paintMaterial->SetVector("_From", {from.x, from.y, 0.0f, 0.0f});
    paintMaterial->SetVector("_To", {to.x, to.y, 0.0f, 0.0f});
    StampOnto(*canvas.Get());
}

void Brush::StampOnto(Engine::RenderTexture& target) {
    // The shader reads the canvas while it draws, and a texture can't be read and written reliably
    // in one draw, so the stamp goes to a temporary. Its size equals the canvas's, which makes the
    // changed box valid in both.
    Engine::RenderTexture* temporary = Engine::RenderTexture::GetTemporary(target.GetWidth(), target.GetHeight());
    // Only the box the stamp changed comes back: the same canvas as a full copy.
    const Engine::TexelRect changed = Engine::Graphics::Blit(nullptr, *temporary, *paintMaterial, 0);
    Engine::Graphics::Blit(*temporary, target, changed);
    Engine::RenderTexture::ReleaseTemporary(temporary);
}

void Brush::PaintFull() {
    if (!Ready("a fill")) return;
    // Opaque solid paint over everything leaves just the paint: one clear instead of a blend per texel.
    const Engine::Shader* shader = paintFullMaterial->GetShader();
    // The shortcut is limited to these two shaders; with another one the result need not be the
    // plain paint, so it is drawn.
    const bool paints = shader != nullptr && (shader->GetName() == BrushShaders::kPaint || shader->GetName() == BrushShaders::kPaintBlend);
    const Engine::Texture* paint = paintFullMaterial->GetTexture("_Paint");
    // A stencil could make the result differ between texels. A texture of 1 x 1 has a single
    // colour and counts as solid paint.
    if (paints && paintFullMaterial->GetTexture("_Stencil") == nullptr && (paint == nullptr || (paint->GetWidth() == 1 && paint->GetHeight() == 1))) {
        const Engine::Color tint = paintFullMaterial->FindValue("_PaintColor") ? paintFullMaterial->GetColor("_PaintColor") : Engine::Color::White();
        const Engine::Color t = paint ? paint->GetPixel(0, 0) : Engine::Color::White();
        // A tint of (1, 0.5, 0, 1) and a texel of (0.5, 0.5, 0.5, 1) give (0.5, 0.25, 0, 1), which
        // is opaque and clears; a texel alpha of 0.5 would give 0.5 and go on to the draw.
        const Engine::Color c(tint.r * t.r, tint.g * t.g, tint.b * t.b, tint.a * t.a);
        if (c.a >= 1.0f) {
            Engine::Graphics::Clear(*canvas.Get(), c);
            return;
        }
    }
    // SetCanvas never binds the canvas to the fill material, so this draw needs no temporary.
    Engine::Graphics::Blit(nullptr, *canvas.Get(), *paintFullMaterial, 0);
}

}  // namespace Ombrix::Corvel::ScratchAndPaint
