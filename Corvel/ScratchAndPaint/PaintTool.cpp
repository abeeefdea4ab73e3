/*
 * Binds a paint job to a BrushTool and remembers where the interaction tool last hit the model.
 * SetPaintData is the main path: it applies the tool's brush settings, then the textures, then the
 * initial fills. While the component is enabled, listeners on the interaction tool record the hit
 * point. The checkpoint and reset calls pass straight to the BrushTool and do nothing without one.
 */
#include "Corvel/ScratchAndPaint/PaintTool.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::ScratchAndPaint::PaintTool) {
    using T = Ombrix::Corvel::ScratchAndPaint::PaintTool;
    type.Base<Engine::Component>()
        .Field("InteractionTool", &T::InteractionTool)
        .Field("BrushTool", &T::BrushTool)
        .Field("paintData", &T::paintData);
}

namespace Ombrix::Corvel::ScratchAndPaint {

void PaintTool::OnCreate() {
    // A job already set in content is bound at creation. It is passed to SetPaintData as a
    // reference to the member itself, so the assignment there is a self-assignment and changes
    // nothing.
    if (paintData.ToolData) SetPaintData(paintData);
}

void PaintTool::OnEnable() {
    if (InteractionTool::InteractionTool* tool = InteractionTool.Get()) {
        // Both listeners are registered with this component as owner, which lets OnDisable remove
        // them by owner and keeps a later enable from adding them twice.
        tool->OnStartInteraction.AddListener([this] { RecordHit(); }, this);
        tool->OnInteract.AddListener([this] { RecordHit(); }, this);
    }
}

void PaintTool::OnDisable() {
    if (InteractionTool::InteractionTool* tool = InteractionTool.Get()) {
        tool->OnStartInteraction.RemoveListeners(this);
        tool->OnInteract.RemoveListeners(this);
    }
}

void PaintTool::RecordHit() {
    // Stored in texture coordinates; the last value stays until the next hit.
    if (const InteractionTool::InteractionTool* tool = InteractionTool.Get()) lastPaintPoint = tool->InteractionHit().textureCoord;
}

Engine::RenderTexture* PaintTool::GetPaintTexture() const { return BrushTool ? BrushTool->GetPaintTexture() : nullptr; }
Engine::RenderTexture* PaintTool::GetStencilTexture() const { return BrushTool ? BrushTool->GetStencilTexture() : nullptr; }
void PaintTool::MakeCheckpoint() {
    if (BrushTool) BrushTool->MakeCheckpoint();
}
void PaintTool::RestoreCheckpoint() {
    if (BrushTool) BrushTool->RestoreCheckpoint();
}
void PaintTool::ResetTool() {
    if (BrushTool) BrushTool->ResetBrush();
}

void PaintTool::SetPaintToolSettings(const std::shared_ptr<PaintToolSettings>& settings) {
    // Stored before the checks, so null settings are remembered as none while the brushes keep
    // their previous values.
    paintToolSettings = settings;
    ScratchAndPaint::BrushTool* brushes = BrushTool.Get();
    if (brushes == nullptr || settings == nullptr) return;
    brushes->SetBrush(settings->PaintBrush.get());
    brushes->SetPaintRadius(settings->PaintRadius);
    brushes->SetPaintStepOpacity(settings->PaintStepOpacity);
    brushes->SetPaintMaxOpacity(settings->PaintMaxOpacity);
}

void PaintTool::SetPaintData(const PaintData& data) {
    ScratchAndPaint::BrushTool* brushes = BrushTool.Get();
    if (brushes == nullptr) {
        Engine::Log::Error("PaintTool has no BrushTool; the paint job is not bound.", this);
        return;
    }
    if (!data.ToolData) {
        Engine::Log::Error("PaintTool paintData.ToolData: not set; the paint job is not bound.", this);
        return;
    }
    // Must come before the fills below: it sets the paintToolSettings they depend on, and the
    // brush values they draw with. A job without a tool returns above, leaving the previous job
    // bound.
    SetPaintToolSettings(data.ToolData->PaintSettings);
    paintData = data;
    brushes->EraseStencilFull();
    brushes->SetPaint(data.PaintTexture.get());
    brushes->SetStencil(data.PaintTexture.get());
    const PaintToolSettings* settings = paintToolSettings.get();
    // Starts with the paint canvas already filled with the job's texture, so the fill has to
    // follow SetPaint.
    if (settings != nullptr && settings->PaintingClean) brushes->PaintFull();
    if (settings != nullptr && settings->PaintingRequiresStencil) {
        // The stencil canvas is first filled from the stencil texture, then the brush switches to
        // the average colour for later strokes. Swapping these steps would fill the canvas with
        // the flat colour.
        brushes->SetStencilPaint(data.StencilTexture.get());
        brushes->PaintStencilFull();
        brushes->SetStencilPaint(data.AverageColor);
    } else {
        brushes->SetStencilPaint(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
}

}  // namespace Ombrix::Corvel::ScratchAndPaint
