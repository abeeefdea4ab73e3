/*
 * Looks up a component by its run-time class, in component order, so the earliest match wins.
 */
#include "Kerno/SceneObjectExtensions.h"

#include "Engine/Content/TypeRegistry.h"

namespace Ombrix::Kerno {

Engine::Component* SceneObjectExtensions::GetComponentOfClass(const Engine::SceneObject& sceneObject, const std::type_info& cls) {
    const Engine::TypeInfo* wanted = Engine::TypeRegistry::Find(std::type_index(cls));
    for (std::size_t i = 0; i < sceneObject.GetComponentCount(); ++i) {
        Engine::Component* c = sceneObject.GetComponentAt(i);
        // An exact match needs no registration; the subclass test below works only when both
        // classes are in the registry.
        if (typeid(*c) == cls) return c;
        const Engine::TypeInfo* type = Engine::TypeRegistry::FindFor(*c);
        if (wanted != nullptr && type != nullptr && Engine::TypeRegistry::IsSubclassOf(*type, *wanted)) return c;
    }
    return nullptr;
}

}  // namespace Ombrix::Kerno
