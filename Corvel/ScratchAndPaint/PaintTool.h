#pragma once
#include <glm/vec2.hpp>

#include "Corvel/InteractionTool/InteractionTool.h"
#include "Corvel/ScratchAndPaint/BrushTool.h"
#include "Corvel/ScratchAndPaint/PaintData.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Corvel::ScratchAndPaint {

// Binds a brush tool to an interaction tool and to one paint job: it sets the brushes up for
// the job and records where the interaction ray hits; it does not stamp by itself.
class PaintTool : public Engine::Component {
public:
    Engine::Ref<InteractionTool::InteractionTool> InteractionTool;
    Engine::Ref<ScratchAndPaint::BrushTool> BrushTool;
    PaintData paintData;

    Engine::RenderTexture* GetPaintTexture() const;
    Engine::RenderTexture* GetStencilTexture() const;
    void MakeCheckpoint();
    void RestoreCheckpoint();
    void ResetTool();
    void SetPaintToolSettings(const std::shared_ptr<PaintToolSettings>& settings);
    void SetPaintData(const PaintData& data);
    const glm::vec2& GetLastPaintPoint() const { return lastPaintPoint; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RecordHit();

    std::shared_ptr<PaintToolSettings> paintToolSettings;
    glm::vec2 lastPaintPoint{0.0f};
};

}  // namespace Ombrix::Corvel::ScratchAndPaint
