#include "Engine/UI/UICanvasSystem.h"

#include <algorithm>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

namespace Engine {

UICanvasSystem::UICanvasSystem(Runtime& runtime) : runtime_(runtime), input_(runtime.GetService<Input>()) {
    runtime_.AddSystem(FrameStage::Input, this);
}

UICanvasSystem::~UICanvasSystem() { runtime_.RemoveSystem(this); }

void UICanvasSystem::Register(Canvas* canvas) {
    Ref<Canvas> ref(canvas);
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UICanvasSystem::Unregister(Canvas* canvas) { std::erase(canvases_, Ref<Canvas>(canvas)); }

glm::vec2 UICanvasSystem::GetScreenSize() const { return input_.GetScreenSize(); }

std::vector<Canvas*> UICanvasSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    }
    return out;
}

namespace {

void LayoutTree(SceneObject* o) {
    if (!o->IsActiveInHierarchy()) return;
    for (auto* fitter : o->GetComponents<ContentSizeFitter>()) {
        if (fitter->IsActiveAndEnabled()) fitter->FitNow();
    }
    for (auto* group : o->GetComponents<LayoutGroup>()) {
        if (group->IsActiveAndEnabled()) group->LayoutNow();
    }
    for (std::size_t i = 0; i < o->GetChildCount(); ++i) LayoutTree(o->GetChild(i));
}

struct Collector {
    std::vector<UIRaycastResult> out;
    int depth = 0;

    // Walks one canvas tree; nested canvases are walked in place, with their own order.
    void Walk(SceneObject* o, Canvas* canvas) {
        if (!o->IsActiveInHierarchy()) return;
        if (auto* nested = o->GetComponent<Canvas>()) {
            if (!nested->IsActiveAndEnabled()) return;
            canvas = nested;
        }
        for (Graphic* g : o->GetComponents<Graphic>()) {
            if (!g->IsActiveAndEnabled()) continue;
            out.push_back({g, canvas, canvas->GetEffectiveSortingOrder(), canvas->IsOverlay(), depth++});
        }
        for (std::size_t i = 0; i < o->GetChildCount(); ++i) Walk(o->GetChild(i), canvas);
    }
};

bool Above(const UIRaycastResult& a, const UIRaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
}

bool InsideMasks(const Graphic& g, glm::vec2 point, const UICamera* camera) {
    for (SceneObject* o = g.GetSceneObject(); o; o = o->GetParent()) {
        for (RectMask* m : o->GetComponents<RectMask>()) {
            if (m->IsActiveAndEnabled() &&
                !RectTransformUtility::RectangleContainsScreenPoint(*RectTransform::Ensure(o), point, camera))
                return false;
        }
    }
    return true;
}

}  // namespace

void UICanvasSystem::UpdateLayout() {
    const glm::vec2 screen = input_.GetScreenSize();
    for (Canvas* c : RootCanvases()) {
        c->UpdateRoot(screen);
        LayoutTree(c->GetSceneObject());
    }
}

std::vector<UIRaycastResult> UICanvasSystem::CollectGraphics() {
    Collector collector;
    for (Canvas* c : RootCanvases()) collector.Walk(c->GetSceneObject(), c);
    std::stable_sort(collector.out.begin(), collector.out.end(),
                     [](const UIRaycastResult& a, const UIRaycastResult& b) { return Above(b, a); });
    return collector.out;
}

std::vector<UIRaycastResult> UICanvasSystem::Raycast(glm::vec2 point) {
    std::vector<UIRaycastResult> hits;
    for (const UIRaycastResult& r : CollectGraphics()) {
        Graphic& g = *r.graphic;
        if (!g.raycastTarget || !CanvasGroup::AllowsRaycasts(g.GetSceneObject())) continue;
        const UICamera* camera = r.canvas->GetEffectiveCamera();
        if (!RectTransformUtility::RectangleContainsScreenPoint(*g.GetRectTransform(), point, camera)) continue;
        if (!InsideMasks(g, point, camera)) continue;
        hits.push_back(r);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

void UICanvasSystem::RunStage(FrameStage stage) {
    if (stage == FrameStage::Input) UpdateLayout();
}

}  // namespace Engine
