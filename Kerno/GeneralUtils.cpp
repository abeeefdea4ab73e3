/*
 * Copies a component to another scene object when its class is known only at run time: the type
 * registry supplies a factory, and the new component is attached before its fields are filled.
 */
#include "Kerno/GeneralUtils.h"

#include <memory>

#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Log.h"

namespace Ombrix::Kerno {

Engine::Component* GeneralUtils::CopyComponentOfAnyClass(const Engine::Component& original, Engine::SceneObject& destination) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::FindFor(original);
    std::unique_ptr<Engine::Object> made = (type && type->factory) ? type->factory() : nullptr;
    // Covers an unregistered class, a missing factory and a product that is not a component.
    if (!dynamic_cast<Engine::Component*>(made.get())) {
        Engine::Log::Error("Cannot copy a component whose class is not registered for content", &original);
        return nullptr;
    }
    Engine::Component* copy = destination.AttachComponent(std::unique_ptr<Engine::Component>(static_cast<Engine::Component*>(made.release())));
    if (copy != nullptr) Engine::TypeRegistry::CopyFields(*copy, original, Engine::CopyContext{});
    return copy;
}

}  // namespace Ombrix::Kerno
