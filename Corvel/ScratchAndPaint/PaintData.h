#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "Corvel/ScratchAndPaint/PaintToolSettings.h"
#include "Engine/Content/Asset.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/Color.h"
#include "Engine/Render/Texture2D.h"

namespace Ombrix::Corvel::ScratchAndPaint {

// A paint tool as content: its icon, the visible tool template and how it paints.
class ToolData : public Engine::Asset {
public:
    static constexpr const char* Location = "Data/Scratch and Paint/Tools";

    std::shared_ptr<Engine::Texture2D> Icon;
    std::shared_ptr<Engine::Template> InteractionToolController;
    std::shared_ptr<PaintToolSettings> PaintSettings;
};

using ToolDataAsset = ToolData;

// One paint job of a design. Positions3DTexture, Prop, HasCustomZoom and the zoom are carried
// for content and read by no code here.
struct PaintData {
    std::shared_ptr<ToolDataAsset> ToolData;
    std::shared_ptr<Engine::Texture2D> PaintTexture;
    std::shared_ptr<Engine::Texture2D> StencilTexture;
    Engine::Color AverageColor = Engine::Color::White();
    std::shared_ptr<Engine::Template> Prop;
    std::shared_ptr<Engine::Texture2D> Positions3DTexture;
    std::vector<glm::vec3> Positions3D;
    std::vector<glm::vec3> Normals3D;
    bool HasCustomZoom = false;
};

}  // namespace Ombrix::Corvel::ScratchAndPaint
