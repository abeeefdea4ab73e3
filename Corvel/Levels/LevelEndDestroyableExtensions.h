#pragma once
#include "Corvel/Levels/LevelEndDestroyable.h"
#include "Kerno/SceneObjectExtensions.h"

namespace Ombrix::Corvel::Levels {

struct LevelEndDestroyableExtensions {
    // Marks the component's scene object for destruction at the next level set-up.
    template <class T>
    static T* DestroyAtLevelEnd(T* component) {
        Kerno::SceneObjectExtensions::AddComponent<LevelEndDestroyable>(component->GetSceneObject(), false);
        return component;
    }
};

}  // namespace Ombrix::Corvel::Levels
