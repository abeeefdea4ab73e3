#pragma once
#include <memory>

#include "Engine/Content/Asset.h"
#include "Engine/Render/Texture2D.h"

namespace Ombrix::Corvel::ScratchAndPaint {

// How a paint tool paints: the brush shape, its size and opacities, and its switches. The
// distance, interval, telegraph and 3D switches are carried for content and read by no code.
class PaintToolSettings : public Engine::Asset {
public:
    static constexpr const char* Location = "Data/Scratch and Paint/Tool Paint Settings";

    std::shared_ptr<Engine::Texture2D> PaintBrush;
    float PaintRadius = 0.0f;
    float PaintStepOpacity = 0.0f;
    float PaintMaxOpacity = 0.0f;
    float PaintDistance = 0.0f;
    float PaintInterval = 0.0f;
    bool PaintTelegraph = false;
    bool PaintingRequiresStencil = false;
    bool PaintingClean = false;
    bool Painting3D = false;
};

}  // namespace Ombrix::Corvel::ScratchAndPaint
