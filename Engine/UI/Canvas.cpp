/*
 * Finds a canvas's place among nested canvases and fits the root to the screen. Parent lookups
 * walk the hierarchy on each call, so reparenting takes effect without any bookkeeping. Scale
 * factor and camera come from the root, while the sorting order climbs only until a canvas
 * overrides it.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UICanvasSystem.h"

namespace Engine {

namespace {
Canvas* ParentCanvas(const Canvas& c) {
    SceneObject* p = c.GetSceneObject() ? c.GetSceneObject()->GetParent() : nullptr;
    for (; p; p = p->GetParent()) {
        if (auto* canvas = p->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}
}  // namespace

bool Canvas::IsRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::GetRootCanvas() {
    Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return c;
}

int Canvas::GetEffectiveSortingOrder() {
    Canvas* parent = ParentCanvas(*this);
    if (!parent || overrideSorting) return sortingOrder;
    return parent->GetEffectiveSortingOrder();
}

const UICamera* Canvas::GetEffectiveCamera() {
    Canvas* root = GetRootCanvas();
    // The result points into the root's worldCamera, so it must not be kept after that optional is
    // reset or the root is destroyed.
    if (root->renderMode == CanvasRenderMode::ScreenSpaceCamera && root->worldCamera) return &*root->worldCamera;
    return nullptr;
}

float Canvas::GetScaleFactor() { return GetRootCanvas()->scaleFactor_; }

void Canvas::UpdateRoot(glm::vec2 screenSize) {
    if (!IsRootCanvas()) return;
    const auto* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler ? scaler->ComputeScaleFactor(screenSize) : 1.0f;
    RectTransform* rt = RectTransform::Ensure(GetSceneObject());
    rt->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rt->SetPivot(glm::vec2(0.5f));
    // Needs scaleFactor_ from above: a 1920x1080 screen at factor 2 gives a 960x540 canvas.
    rt->SetSizeDelta(screenSize / scaleFactor_);
    Transform* t = GetTransform();
    if (const UICamera* cam = GetEffectiveCamera()) {
        t->SetPosition(cam->position + cam->rotation * glm::vec3(0.0f, 0.0f, planeDistance));
        t->SetRotation(cam->rotation);
        // Makes the canvas height fill the view: 540 units in a view 10 high need a scale of 10 /
        // 540.
        t->SetLocalScale(glm::vec3(cam->ViewHeightAt(planeDistance) / (screenSize.y / scaleFactor_)));
    } else {
        t->SetPosition({screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f});
        t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t->SetLocalScale(glm::vec3(scaleFactor_));
    }
    rt->RefreshTree();
}

void Canvas::OnEnable() {
    auto& system = Runtime::Current().GetService<UICanvasSystem>();
    system.Register(this);
    UpdateRoot(system.GetScreenSize());
}

void Canvas::OnDisable() {
    // Does nothing when the system does not exist, as there is then no registration to remove.
    if (auto* system = Runtime::Current().FindService<UICanvasSystem>()) system->Unregister(this);
}

}  // namespace Engine
