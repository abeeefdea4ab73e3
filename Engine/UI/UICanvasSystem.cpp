/*
 * Keeps the list of canvases, lays out their trees in the input stage, and lists their graphics
 * for drawing or for hit tests. Drawing and raycasting share one tree walk, so both agree on which
 * element lies above another; a point given to the collector switches it from gathering draw
 * effects to filtering by masks, groups and rectangles. CollectGraphics returns results from back
 * to front, Raycast from front to back. The walk uses element rectangles, so layout should have
 * run first in the frame.
 */
#include "Engine/UI/UICanvasSystem.h"

#include <algorithm>
#include <optional>
#include <cmath>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/GrayscaleEffect.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ShinyEffect.h"
#include "Engine/UI/SoftMask.h"
#include "Engine/UI/UICamera.h"

namespace Engine {

UICanvasSystem::UICanvasSystem(Runtime& runtime) : runtime_(runtime), input_(runtime.GetService<Input>()) {
    runtime_.AddSystem(FrameStage::Input, this);
}

UICanvasSystem::~UICanvasSystem() { runtime_.RemoveSystem(this); }

// Registering a canvas twice has no effect. Registration order matters: canvases that tie on
// overlay and sorting order are stacked by it, the later one on top.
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

// Works from the top down: on each object the fitters run before the layout groups, and both
// before the children, so a child is laid out after everything above it. An inactive object skips
// its whole subtree.
void LayoutTree(SceneObject* o) {
    if (!o->IsActiveInHierarchy()) return;
    // Index loops, not component lists: layout runs every frame and must not allocate.
    for (std::size_t i = 0; i < o->GetComponentCount(); ++i) {
        auto* fitter = dynamic_cast<ContentSizeFitter*>(o->GetComponentAt(i));
        if (fitter && fitter->IsActiveAndEnabled()) fitter->FitNow();
    }
    for (std::size_t i = 0; i < o->GetComponentCount(); ++i) {
        auto* group = dynamic_cast<LayoutGroup*>(o->GetComponentAt(i));
        if (group && group->IsActiveAndEnabled()) group->LayoutNow();
    }
    for (std::size_t i = 0; i < o->GetChildCount(); ++i) LayoutTree(o->GetChild(i));
}

// The point's ray through the element's plane, tested against its rectangle. The world placement
// is the Transforms' own; the layout pass has brought reparented elements in line this frame.
bool Hit(const glm::mat4& toWorld, const Rect& rect, glm::vec2 point, const UICamera* camera) {
    // Without a camera, screen pixels are used directly as world x and y, with the ray running
    // along z.
    const Ray ray = camera ? camera->ScreenPointToRay(point) : Ray({point.x, point.y, 0.0f}, {0.0f, 0.0f, 1.0f});
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 o(toLocal * glm::vec4(ray.origin, 1.0f));
    // The zero w leaves translation out, as a direction must only be rotated and scaled.
    const glm::vec3 d(toLocal * glm::vec4(ray.direction, 0.0f));
    if (std::abs(d.z) < 1e-9f) return false;
    // The element lies in its local plane z = 0, so t solves o.z + t * d.z = 0: o.z = -10 and d.z
    // = 2 give t = 5.
    const float t = -o.z / d.z;
    // With a camera, a plane behind the ray's origin is no hit. Without one the ray starts at z =
    // 0, and elements on either side of it count.
    if (camera && t < 0.0f) return false;
    return rect.Contains(glm::vec2(o + d * t));
}

// The draw effects a component on an object adds for the graphics at and below it.
template <class RectOf>
void CollectEffect(Component* comp, UIDrawEffects& e, const glm::mat4& toWorld, RectOf& rectOf) {
    if (auto* grey = dynamic_cast<GrayscaleEffect*>(comp); grey && grey->IsActiveAndEnabled()) {
        e.grey = grey->GetEffectFactor();
    } else if (auto* shine = dynamic_cast<ShinyEffect*>(comp); shine && shine->IsActiveAndEnabled()) {
        e.shineLocation = shine->effectFactor;
        e.shineWidth = std::max(shine->width, 1e-3f);
        e.shineRotation = shine->rotation;
        e.shineSoftness = std::clamp(shine->softness, 0.01f, 1.0f);
        e.shineBrightness = shine->brightness;
        e.shineGloss = shine->gloss;
        e.shineRect = rectOf();
        // Kept with the effect because graphics further down the tree have their own local spaces,
        // while the band is placed in this object's rectangle.
        e.shineWorldToLocal = glm::inverse(toWorld);
    } else if (auto* soft = dynamic_cast<SoftMask*>(comp); soft && soft->IsActiveAndEnabled()) {
        e.maskFade = std::max(0.0f, soft->fadeWidth);
        e.maskRect = rectOf();
        e.maskWorldToLocal = glm::inverse(toWorld);
    }
}

// Walks canvas trees in drawing order. With a point it keeps only the raycast targets under it,
// carrying canvas groups and masks down the tree instead of looking them up per element.
struct Collector {
    // Null means collecting for drawing, when nothing is filtered by masks or raycast flags.
    const glm::vec2* point = nullptr;
    std::vector<UIRaycastResult> out;
    // Shared by all canvases of one walk, which makes each depth unique.
    int depth = 0;

    struct Context {
        Canvas* canvas;
        int order;
        bool overlay;
        const UICamera* camera;
        bool blocks;   // no canvas group above switches hits off
        bool clipped;  // a mask above leaves the point out
        bool raycasts = true;  // the nearest canvas raycaster above is enabled (or there is none)
        UIDrawEffects effects{};
    };

    // `toWorld` and `parentRect` are the parent's placement and rectangle (none without one).
    void Walk(SceneObject* o, Context c, const glm::mat4& parentToWorld, const std::optional<Rect>& parentRect) {
        // The context comes by value, so changes made on this object reach its descendants but not
        // its siblings.
        if (!o->IsActiveInHierarchy()) return;
        const glm::mat4 toWorld = parentToWorld * o->GetTransform()->GetLocalMatrix();
        std::optional<Rect> rect;
        // The rectangle is found in a pass of its own, so that masks and effects can use it
        // wherever the RectTransform stands among the components.
        for (std::size_t i = 0; i < o->GetComponentCount(); ++i) {
            if (auto* rt = dynamic_cast<RectTransform*>(o->GetComponentAt(i))) rect = rt->RectIn(parentRect);
        }
        // Graphics and masks without a RectTransform of their own get one, as everywhere else.
        auto rectOf = [&]() -> const Rect& {
            if (!rect) rect = RectTransform::Ensure(o)->RectIn(parentRect);
            return *rect;
        };
        // Runs to its end before any graphic is added, so a mask, group or effect also governs
        // graphics that precede it on the same object.
        for (std::size_t i = 0; i < o->GetComponentCount(); ++i) {
            Component* comp = o->GetComponentAt(i);
            if (auto* nested = dynamic_cast<Canvas*>(comp)) {
                // A disabled canvas drops its whole subtree, not just its own graphics.
                if (!nested->IsActiveAndEnabled()) return;
                // A canvas without a raycaster keeps the setting inherited from above.
                if (const auto* raycaster = o->GetComponent<GraphicRaycaster>()) c.raycasts = raycaster->IsEnabled();
                if (nested != c.canvas) {
                    c.canvas = nested;
                    c.order = nested->GetEffectiveSortingOrder();
                    c.overlay = nested->IsOverlay();
                    c.camera = nested->GetEffectiveCamera();
                }
            } else if (auto* group = dynamic_cast<CanvasGroup*>(comp); group && group->IsActiveAndEnabled()) {
                // Raycasts switched off by a parent group stay off unless this group ignores its
                // parents: then only its own blocksRaycasts counts.
                c.blocks = (group->ignoreParentGroups || c.blocks) && group->blocksRaycasts;
            } else if (auto* mask = dynamic_cast<RectMask*>(comp); mask && point && !c.clipped && mask->IsActiveAndEnabled()) {
                // Once one mask leaves the point out, later masks are not tested, as none of them
                // could bring it back.
                c.clipped = !Hit(toWorld, rectOf(), *point, c.camera);
            } else if (!point) {
                CollectEffect(comp, c.effects, toWorld, rectOf);
            }
        }
        for (std::size_t i = 0; i < o->GetComponentCount(); ++i) {
            auto* g = dynamic_cast<Graphic*>(o->GetComponentAt(i));
            if (!g || !g->IsActiveAndEnabled()) continue;
            // Counted before the filter, so graphics skipped by a raycast still use up a number
            // and the order matches the drawing pass.
            const int d = depth++;
            // The flags are checked first, which saves the matrix inverse in Hit for graphics that
            // cannot qualify.
            if (point && (!g->raycastTarget || !c.blocks || !c.raycasts || c.clipped || !Hit(toWorld, rectOf(), *point, c.camera)))
                continue;
            out.push_back({g, c.canvas, c.order, c.overlay, d, c.effects});
        }
        // Children come after the object's own graphics and so get higher depths, which places
        // them on top.
        for (std::size_t i = 0; i < o->GetChildCount(); ++i) Walk(o->GetChild(i), c, toWorld, rect);
    }

    void WalkAll(const std::vector<Canvas*>& roots) {
        for (Canvas* root : roots) {
            const Transform* parent = root->GetTransform()->GetParent();
            const RectTransform* parentRect = RectTransform::Ensure(root->GetSceneObject())->GetParentRect();
            Walk(root->GetSceneObject(),
                 {root, root->GetEffectiveSortingOrder(), root->IsOverlay(), root->GetEffectiveCamera(), true, false, true},
                 parent ? parent->GetLocalToWorldMatrix() : glm::mat4(1.0f),
                 parentRect ? std::optional<Rect>(const_cast<RectTransform*>(parentRect)->GetRect()) : std::nullopt);
        }
    }
};

// A total order (depths are unique), so a plain sort is stable enough.
bool Above(const UIRaycastResult& a, const UIRaycastResult& b) {
    // Overlay canvases lie above all others whatever their sorting order; depth only decides
    // between equal orders.
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
}

}  // namespace

void UICanvasSystem::UpdateLayout() {
    const glm::vec2 screen = input_.GetScreenSize();
    // UpdateRoot takes the screen size and comes before the tree's layout, as the elements below
    // depend on the root. Nested canvases are skipped here because LayoutTree reaches them through
    // their root.
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i].Get();
        if (!c || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        c->UpdateRoot(screen);
        LayoutTree(c->GetSceneObject());
    }
}

std::vector<UIRaycastResult> UICanvasSystem::CollectGraphics() {
    Collector collector;
    collector.WalkAll(RootCanvases());
    // The swapped arguments reverse Above, so the topmost graphic comes last and is painted over
    // the others.
    std::sort(collector.out.begin(), collector.out.end(),
                     [](const UIRaycastResult& a, const UIRaycastResult& b) { return Above(b, a); });
    return collector.out;
}

std::vector<UIRaycastResult> UICanvasSystem::Raycast(glm::vec2 point) {
    Collector collector;
    collector.point = &point;
    collector.WalkAll(RootCanvases());
    std::sort(collector.out.begin(), collector.out.end(), Above);
    return collector.out;
}

void UICanvasSystem::RunStage(FrameStage stage) {
    if (stage == FrameStage::Input) UpdateLayout();
}

}  // namespace Engine
