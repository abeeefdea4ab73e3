/*
 * Puts one component of this scene object on a blackboard, chosen by class: the component named by
 * StoreAsType serves only as a pattern for the lookup. With no pattern or no match, an error is
 * logged and nothing is added.
 */
#include "Kerno/BB/StoredComponent.h"

#include <typeinfo>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/SceneObjectExtensions.h"

ENGINE_CONTENT_TYPE(Ombrix::Kerno::BB::StoredComponent) {
    type.Base<Engine::Component>().Field("StoreAsType", &Ombrix::Kerno::BB::StoredComponent::StoreAsType);
}

namespace Ombrix::Kerno::BB {
namespace {

// "Name (Class)" of a component reference, or "null".
std::string TextForm(const Engine::Component* c) {
    if (c == nullptr) return "null";
    return c->GetSceneObject()->GetName() + " (" + Engine::SimpleTypeName(typeid(*c)) + ")";
}

}  // namespace

void StoredComponent::SaveToBlackboard(Blackboard& bb) {
    Engine::Component* pattern = StoreAsType.Get();
    // typeid of the dereferenced pointer gives the run-time class, so a pattern on another object
    // still selects this object's own component.
    Engine::Component* found = pattern ? SceneObjectExtensions::GetComponentOfClass(*GetSceneObject(), typeid(*pattern)) : nullptr;
    if (found != nullptr) {
        bb.Add(found);
        return;
    }
    Engine::Log::Error("You are trying to add scene object '" + GetSceneObject()->GetName() + "' to storage as type '" +
                           TextForm(pattern) + "', but it has no component of that type.",
                       this);
}

}  // namespace Ombrix::Kerno::BB
