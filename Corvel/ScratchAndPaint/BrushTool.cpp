/*
 * Owns the checkpoint, paint and stencil canvases and passes each request on to the brushes that
 * draw on them. OnCreate makes the textures and binds the brushes, so it must run before strokes
 * can reach a canvas; OnDestroy undoes both. A stroke goes to a canvas brush and its stencil
 * counterpart with the same coordinates. Checkpoints copy the paint canvas aside and back, and
 * both directions empty the stencil canvas. 3D markers are handled by the separate Brush3D
 * component.
 */
#include "Corvel/ScratchAndPaint/BrushTool.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Graphics.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::ScratchAndPaint::BrushTool) {
    using T = Ombrix::Corvel::ScratchAndPaint::BrushTool;
    // The shader is exposed by its name: reading gives an empty string when none is set, and
    // writing an empty name clears it.
    type.Base<Engine::Component>()
        .Accessor<std::string>(
            "ClearShader", [](const T& t) { return t.ClearShader ? t.ClearShader->GetName() : std::string(); },
            [](T& t, std::string name) { t.ClearShader = name.empty() ? nullptr : Engine::Shader::Find(name); })
        .Field("PaintBrush", &T::PaintBrush)
        .Field("EraseBrush", &T::EraseBrush)
        .Field("StencilPaintBrush", &T::StencilPaintBrush)
        .Field("StencilEraseBrush", &T::StencilEraseBrush)
        .Field("Brush3D", &T::Brush3D);
}

namespace Ombrix::Corvel::ScratchAndPaint {

void BrushTool::OnCreate() {
    settings = ScratchAndPaintSettings::GlobalInstance();
    // Without global settings, the size comes from a default-constructed settings object. A size
    // of 0 or less, or above the maximum, is reported and replaced, so the textures are made with
    // a usable size.
    int size = settings ? settings->TextureSize() : ScratchAndPaintSettings().TextureSize();
    if (size <= 0 || size > ScratchAndPaintSettings::kMaxTextureSize) {
        Engine::Log::Error("ScratchAndPaintSettings textureSize: " + std::to_string(size) + " is not between 1 and " +
                               std::to_string(ScratchAndPaintSettings::kMaxTextureSize) + "; using 1024.",
                           this);
        size = 1024;
    }
    // The fallback name must match the one registered as BrushShaders::kClear.
    const Engine::Shader* clear = ClearShader ? ClearShader : Engine::Shader::Find("ScratchAndPaint/Clear");
    clearMaterial = std::make_unique<Engine::Material>(clear, "BrushToolClear");
    clearMaterial->SetColor("_Color", Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The order follows the TextureType values, because Texture() uses the enum value as the array
    // index.
    const char* names[] = {"Checkpoint", "Canvas", "StencilCanvas"};
    for (std::size_t i = 0; i < textures.size(); ++i) {
        textures[i] = std::make_unique<Engine::RenderTexture>(size, size, Engine::TextureFormat::RGBA8, names[i]);
        textures[i]->SetFilterMode(Engine::FilterMode::Bilinear);
    }
    // Paint and erase share one canvas, so erasing acts on what was painted; the stencil pair
    // below shares the other in the same way.
    for (Brush* b : {PaintBrush.Get(), EraseBrush.Get()}) {
        if (b) b->SetCanvas(GetPaintTexture());
    }
    for (Brush* b : {StencilPaintBrush.Get(), StencilEraseBrush.Get()}) {
        if (b) b->SetCanvas(GetStencilTexture());
    }
}

// The brushes are separate components that may outlive this one, so they let go of the canvases
// before the textures are freed.
void BrushTool::OnDestroy() {
    for (Brush* b : {PaintBrush.Get(), EraseBrush.Get(), StencilPaintBrush.Get(), StencilEraseBrush.Get()}) {
        if (b) b->SetCanvas(nullptr);
    }
    for (auto& t : textures) t.reset();
    clearMaterial.reset();
}

// Skips unset brushes, so the setters below work with any subset of the four. The template is
// defined here and can therefore be used in this source file alone.
template <class F>
void BrushTool::ForEachBrush(F&& f) const {
    // Paint, stencil paint, erase, stencil erase.
    for (Brush* b : {PaintBrush.Get(), StencilPaintBrush.Get(), EraseBrush.Get(), StencilEraseBrush.Get()}) {
        if (b) f(*b);
    }
}

void BrushTool::SetBrush(Engine::Texture* texture) { ForEachBrush([&](Brush& b) { b.SetBrush(texture); }); }
void BrushTool::SetPaintRadius(float radius) { ForEachBrush([&](Brush& b) { b.SetPaintRadius(radius); }); }
void BrushTool::SetPaintStepOpacity(float stepOpacity) { ForEachBrush([&](Brush& b) { b.SetPaintStepOpacity(stepOpacity); }); }
void BrushTool::SetPaintMaxOpacity(float maxOpacity) { ForEachBrush([&](Brush& b) { b.SetPaintMaxOpacity(maxOpacity); }); }

// Colour and texture paint go to the paint brush alone; the eraser needs none, as its shader
// discards the paint.
void BrushTool::SetPaint(const Engine::Color& color) {
    if (Brush* b = PaintBrush.Get()) b->SetPaint(color);
}
void BrushTool::SetPaint(Engine::Texture* texture) {
    if (Brush* b = PaintBrush.Get()) b->SetPaint(texture);
}
void BrushTool::SetStencilPaint(const Engine::Color& color) {
    if (Brush* b = StencilPaintBrush.Get()) b->SetPaint(color);
}
void BrushTool::SetStencilPaint(Engine::Texture* texture) {
    if (Brush* b = StencilPaintBrush.Get()) b->SetPaint(texture);
}
// Both paint brushes get the same texture but opposite flags. The erase brushes are left as they
// are.
void BrushTool::SetStencil(Engine::Texture* stencil) {
    if (Brush* b = PaintBrush.Get()) b->SetStencil(stencil, false);
    if (Brush* b = StencilPaintBrush.Get()) b->SetStencil(stencil, true);
}

void BrushTool::Paint(const glm::vec2& from, const glm::vec2& to) {
    if (Brush* b = PaintBrush.Get()) b->Paint(from, to);
    if (Brush* b = StencilPaintBrush.Get()) b->Paint(from, to);
}

// An erase brush also draws through Paint.
void BrushTool::Erase(const glm::vec2& from, const glm::vec2& to) {
    if (Brush* b = EraseBrush.Get()) b->Paint(from, to);
    if (Brush* b = StencilEraseBrush.Get()) b->Paint(from, to);
}

void BrushTool::Paint3D(const glm::vec3& position) {
    if (ScratchAndPaint::Brush3D* b = Brush3D.Get()) b->Paint(position);
}

void BrushTool::Paint3DFull() {
    if (ScratchAndPaint::Brush3D* b = Brush3D.Get()) b->PaintAll();
}

void BrushTool::PaintFull() {
    if (Brush* b = PaintBrush.Get()) b->PaintFull();
}
void BrushTool::PaintStencilFull() {
    if (Brush* b = StencilPaintBrush.Get()) b->PaintFull();
}
void BrushTool::EraseFull() {
    if (Brush* b = EraseBrush.Get()) b->PaintFull();
}
void BrushTool::EraseStencilFull() {
    if (Brush* b = StencilEraseBrush.Get()) b->PaintFull();
}

// Runs the clear material's first pass with no source texture, which fills the target with
// transparent black. A texture that does not exist is skipped.
void BrushTool::Clear(TextureType t) {
    if (Engine::RenderTexture* texture = Texture(t)) Engine::Graphics::Blit(nullptr, *texture, *clearMaterial, 0);
}

void BrushTool::MakeCheckpoint() {
    // Testing one texture is enough, since the three are created together in OnCreate and released
    // together in OnDestroy.
    if (!textures[0]) return;
    // The checkpoint holds the paint canvas alone; stencil strokes made so far are dropped, not
    // saved.
    Engine::Graphics::Blit(*GetPaintTexture(), *GetCheckpointTexture());
    Clear(TextureType::STENCIL_CANVAS);
}

void BrushTool::RestoreCheckpoint() {
    if (!textures[0]) return;
    Engine::Graphics::Blit(*GetCheckpointTexture(), *GetPaintTexture());
    Clear(TextureType::STENCIL_CANVAS);
}

// The order matters: the checkpoint is emptied first, so restoring it empties the paint canvas,
// and the stencil canvas with it. Restoring first would bring back the last checkpoint instead.
void BrushTool::ResetBrush() {
    Clear(TextureType::CHECKPOINT_TEXTURE);
    RestoreCheckpoint();
    if (ScratchAndPaint::Brush3D* b = Brush3D.Get()) b->ResetBrush();
}

}  // namespace Ombrix::Corvel::ScratchAndPaint
