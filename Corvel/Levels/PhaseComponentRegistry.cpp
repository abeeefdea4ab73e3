/*
 * Keeps, for each phase class, the list of components that follow it. Registration checks the
 * class and rejects repeats, and a look-up turns the stored references into plain pointers for
 * those components that still exist.
 */
#include "Corvel/Levels/PhaseComponentRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "Corvel/Levels/LevelPhase.h"
#include "Corvel/Levels/PhaseComponent.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Log.h"

namespace Ombrix::Corvel::Levels {
namespace {
std::string FullName(const Engine::ClassRef& type) {
    if (!type.IsSet()) return "null";
    const char* mangled = type.Type()->type.name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If demangling
    // fails, the registered name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : type.Name();
}
}  // namespace

void PhaseComponentRegistry::RegisterPhaseComponent(const Engine::ClassRef& phaseType, PhaseComponent& phaseComponent) {
    const Engine::TypeInfo* levelPhase = Engine::TypeRegistry::Find(typeid(LevelPhase));
    // The unset check must come first, because Type() is dereferenced further on. If LevelPhase
    // itself is not registered, nothing can be verified and the call throws too.
    if (!phaseType.IsSet() || levelPhase == nullptr || !Engine::TypeRegistry::IsSubclassOf(*phaseType.Type(), *levelPhase)) {
        throw std::invalid_argument("You are trying to register a Type(" + FullName(phaseType) +
                                    ") that does not inherit from LevelPhase. This is not allowed.");
    }
    auto& list = levelPhaseComponents[phaseType.Type()];
    const Engine::Ref<PhaseComponent> ref(&phaseComponent);
    if (std::find(list.begin(), list.end(), ref) != list.end()) {
        Engine::Log::Warning("You are trying to add the " + phaseComponent.GetSceneObject()->GetName() + " Phase Component to the " +
                                 FullName(phaseType) + " Level Phase more than once.",
                             &phaseComponent);
        // Listing one class twice in levelPhases ends up here: one entry, one warning, no double
        // callbacks.
        return;
    }
    list.push_back(ref);
}

std::vector<PhaseComponent*> PhaseComponentRegistry::GetComponentsForPhase(const LevelPhase& levelPhase) const {
    std::vector<PhaseComponent*> result;
    // Uses find rather than operator[], so asking about a phase without components adds no empty
    // list.
    auto it = levelPhaseComponents.find(Engine::TypeRegistry::FindFor(levelPhase));
    if (it == levelPhaseComponents.end()) return result;
    for (const auto& ref : it->second) {
        if (PhaseComponent* c = ref.Get()) result.push_back(c);
    }
    return result;
}

}  // namespace Ombrix::Corvel::Levels
