#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/LineRenderer.h"

// Draws the outline of the pool's edge; digging shows it, a level reset hides it.
class PoolEdgeOutline : public Engine::Component {
public:
    Engine::Ref<Engine::LineRenderer> lineRenderer;

    Engine::LineRenderer* GetLineRenderer() const { return lineRenderer.Get(); }
    void SetOutlineActive(bool isActive);
};
