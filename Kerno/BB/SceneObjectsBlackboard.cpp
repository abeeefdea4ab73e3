/*
 * Fills a blackboard from a map set in content. Each entry pairs a class with a component
 * reference; the reference leads to a scene object, and that object is searched for a component of
 * the class. An entry that yields nothing is logged and the rest are still processed.
 */
#include "Kerno/BB/SceneObjectsBlackboard.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Kerno/BB/Blackboard.h"

ENGINE_CONTENT_TYPE(Ombrix::Kerno::BB::SceneObjectsBlackboard) {
    type.Base<Engine::Component>().Field("sceneObjects", &Ombrix::Kerno::BB::SceneObjectsBlackboard::sceneObjects);
}

namespace Ombrix::Kerno::BB {

void SceneObjectsBlackboard::CopyToBlackboard(Blackboard& bb) {
    for (const auto& [cls, ref] : sceneObjects) {
        Engine::Component* c = ref.Get();
        Engine::Component* found = nullptr;
        if (c != nullptr && cls.IsSet()) {
            // The referenced component may itself be of another class: the first match in
            // component order wins.
            for (std::size_t i = 0; i < c->GetSceneObject()->GetComponentCount() && found == nullptr; ++i) {
                Engine::Component* candidate = c->GetSceneObject()->GetComponentAt(i);
                if (cls.Matches(*candidate)) found = candidate;
            }
        }
        if (found != nullptr) {
            bb.Add(found);
            continue;
        }
        // Reached for a null reference, an unset class or no match.
        const std::string objectName = c ? c->GetSceneObject()->GetName() : std::string("null");
        Engine::Log::Error("You are trying to add scene object '" + objectName + "' to storage as type '" + cls.Name() +
                               "', but it has no component of that type.",
                           this);
    }
}

}  // namespace Ombrix::Kerno::BB
