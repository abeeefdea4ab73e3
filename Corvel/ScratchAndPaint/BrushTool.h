#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Corvel/ScratchAndPaint/Brush.h"
#include "Corvel/ScratchAndPaint/Brush3D.h"
#include "Corvel/ScratchAndPaint/ScratchAndPaintSettings.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Corvel::ScratchAndPaint {

// Three square canvases (a checkpoint, the painted canvas, the stencil canvas) and up to four
// brushes over them: paint and erase on the canvas, stencil paint and stencil erase on the
// stencil canvas. Every call skips absent brushes.
class BrushTool : public Engine::Component {
public:
    enum class TextureType : std::int32_t { CHECKPOINT_TEXTURE = 0, CANVAS = 1, STENCIL_CANVAS = 2, TEXTURE_COUNT = 3 };

    const Engine::Shader* ClearShader = nullptr;
    Engine::Ref<Brush> PaintBrush;
    Engine::Ref<Brush> EraseBrush;
    Engine::Ref<Brush> StencilPaintBrush;
    Engine::Ref<Brush> StencilEraseBrush;
    Engine::Ref<ScratchAndPaint::Brush3D> Brush3D;

    Engine::RenderTexture* GetPaintTexture() const { return Texture(TextureType::CANVAS); }
    Engine::RenderTexture* GetStencilTexture() const { return Texture(TextureType::STENCIL_CANVAS); }
    Engine::RenderTexture* GetCheckpointTexture() const { return Texture(TextureType::CHECKPOINT_TEXTURE); }
    void SetBrush(Engine::Texture* texture);
    void SetPaintRadius(float radius);
    void SetPaintStepOpacity(float stepOpacity);
    void SetPaintMaxOpacity(float maxOpacity);
    void SetPaint(const Engine::Color& color);
    void SetPaint(Engine::Texture* texture);
    void SetStencilPaint(const Engine::Color& color);
    void SetStencilPaint(Engine::Texture* texture);
    void SetStencil(Engine::Texture* stencil);
    void MakeCheckpoint();
    void RestoreCheckpoint();
    void ResetBrush();
    void Paint(const glm::vec2& point) { Paint(point, point); }
    void Paint(const glm::vec2& from, const glm::vec2& to);
    void Erase(const glm::vec2& point) { Erase(point, point); }
    void Erase(const glm::vec2& from, const glm::vec2& to);
    // Markers near a world position shown painted / every marker shown painted.
    void Paint3D(const glm::vec3& position);
    void Paint3DFull();
    void PaintFull();
    void PaintStencilFull();
    void EraseFull();
    void EraseStencilFull();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::RenderTexture* Texture(TextureType t) const { return textures[static_cast<std::size_t>(t)].get(); }
    void Clear(TextureType t);
    template <class F>
    void ForEachBrush(F&& f) const;

    std::unique_ptr<Engine::Material> clearMaterial;
    std::array<std::unique_ptr<Engine::RenderTexture>, 3> textures;
    const ScratchAndPaintSettings* settings = nullptr;
};

}  // namespace Ombrix::Corvel::ScratchAndPaint
