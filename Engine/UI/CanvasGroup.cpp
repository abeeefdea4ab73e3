#include "Engine/UI/CanvasGroup.h"

#include <algorithm>

#include "Engine/Core/SceneObject.h"

namespace Engine {

namespace {
// Calls visit(group) for each active group from the object up; stops after the object that
// holds a group ignoring its parents, or when visit returns false.
template <class F>
void ForEachGroup(const SceneObject* object, F&& visit) {
    for (const SceneObject* o = object; o; o = o->GetParent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->IsActiveAndEnabled()) continue;
            if (!visit(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace Engine
