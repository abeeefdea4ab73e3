/*
 * Shows or hides the edge line by enabling its renderer component, leaving the scene object
 * active; without a renderer it logs an error instead.
 */
#include "Scripts/Pool/PoolEdgeOutline.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

ENGINE_CONTENT_TYPE(PoolEdgeOutline) { type.Base<Engine::Component>().Field("lineRenderer", &PoolEdgeOutline::lineRenderer); }

void PoolEdgeOutline::SetOutlineActive(bool isActive) {
    Engine::LineRenderer* line = lineRenderer.Get();
    if (line == nullptr) {
        Engine::Log::Error("PoolEdgeOutline has no line renderer to switch.", this);
        return;
    }
    line->SetEnabled(isActive);
}
