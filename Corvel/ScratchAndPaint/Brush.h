#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"

namespace Ombrix::Corvel::ScratchAndPaint {

// Paints into a canvas with two materials of one paint shader: the stamp material draws the
// brush along a segment in texture coordinates, the fill material covers the whole canvas.
// A stamp renders the shader over a temporary, which reads the canvas through "_Canvas", and
// copies back the box the draw changed.
class Brush : public Engine::Component {
public:
    const Engine::Shader* PaintShader = nullptr;

    void SetCanvas(Engine::RenderTexture* canvas);
    Engine::RenderTexture* GetCanvas() const { return canvas.Get(); }
    void SetPaint(Engine::Texture* texture);
    void SetPaint(const Engine::Color& color);
    void SetPaint(Engine::Texture* texture, const Engine::Color& color);
    void SetBrush(Engine::Texture* texture);
    void SetPaintRadius(float radius);
    void SetPaintStepOpacity(float stepOpacity);
    void SetPaintMaxOpacity(float maxOpacity);
    void SetStencil(Engine::Texture* stencil, bool inverseStencil);
    void Paint(const glm::vec2& from, const glm::vec2& to);
    void Paint(const glm::vec2& point) { Paint(point, point); }
    void PaintFull();

    const Engine::Material* GetStampMaterial() const { return paintMaterial.get(); }

protected:
    void OnCreate() override { CreateMaterials(); }
    void OnDestroy() override { ReleaseMaterials(); }
    virtual void CreateMaterials();
    void ReleaseMaterials();
    // How a stamp reaches the canvas (the materials are set).
    virtual void StampOnto(Engine::RenderTexture& target);
    // The stamp material also reads the canvas.
    virtual bool ReadsCanvas() const { return true; }

    std::unique_ptr<Engine::Material> paintMaterial;
    std::unique_ptr<Engine::Material> paintFullMaterial;
    Engine::Ref<Engine::RenderTexture> canvas;

private:
    bool Ready(const char* what);
};

}  // namespace Ombrix::Corvel::ScratchAndPaint
