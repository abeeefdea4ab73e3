#pragma once
#include "Engine/Core/Component.h"

namespace Engine {

// Alpha, interactability and hit blocking for a whole subtree. Groups nest: alphas multiply and
// either flag off anywhere above switches it off below, up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values of the active groups on the object and above it.
    static float EffectiveAlpha(const SceneObject* object);
    static bool AllowsInteraction(const SceneObject* object);
    static bool AllowsRaycasts(const SceneObject* object);
};

}  // namespace Engine
