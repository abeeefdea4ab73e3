#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Mesh/MeshFilter.h"

namespace Ombrix::Corvel::ScratchAndPaint {

// Marks the model a design is painted on.
class DesignModel : public Engine::Component {
public:
    Engine::Ref<Engine::MeshFilter> Mesh;
};

}  // namespace Ombrix::Corvel::ScratchAndPaint
