/*
 * Connects a controller on the same scene object to the phases listed in levelPhases. OnCreate
 * finds the controller and registers the component once per listed class; the before and after
 * callbacks then compare their moment with enableOn or disableOn and let Switch act on a match.
 * One enter therefore switches on at one of its two moments, not at both.
 */
#include "Corvel/Levels/PhaseComponent.h"

#include "Corvel/Levels/IPhaseComponentController.h"
#include "Corvel/Levels/PhaseComponentRegistry.h"
#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Ombrix::Corvel::Levels {

IPhaseComponentController* PhaseComponent::GetPhaseComponentController() const {
    // The interface is not itself a Component, so the reference holds the component and the
    // interface is recovered by a cast on each call.
    return dynamic_cast<IPhaseComponentController*>(phaseComponentController_.Get());
}

void PhaseComponent::OnCreate() {
    for (Engine::Component* c : GetSceneObject()->GetComponents<Engine::Component>()) {
        if (dynamic_cast<IPhaseComponentController*>(c) != nullptr) {
            // The first match wins; further controllers on the same object are not switched.
            phaseComponentController_ = c;
            break;
        }
    }
    if (!phaseComponentController_) {
        Engine::Log::Error("You are using a PhaseComponent that doesn't control anything. Probably missing a controller.", this);
    }
    // Registration goes ahead even without a controller, in which case Switch does nothing. A
    // class outside LevelPhase makes this call throw.
    for (const Engine::ClassRef& phaseClass : levelPhases) PhaseComponentRegistry::Instance().RegisterPhaseComponent(phaseClass, *this);
}

void PhaseComponent::Switch(bool on) {
    IPhaseComponentController* controller = GetPhaseComponentController();
    if (controller == nullptr) return;
    if (on) controller->Enable();
    else controller->Disable();
}

void PhaseComponent::OnBeforeEnter() {
    if (enableOn == EnableOn::BeforeEnter) Switch(true);
}
void PhaseComponent::OnAfterEnter() {
    if (enableOn == EnableOn::AfterEnter) Switch(true);
}
void PhaseComponent::OnBeforeExit() {
    if (disableOn == DisableOn::BeforeExit) Switch(false);
}
void PhaseComponent::OnAfterExit() {
    if (disableOn == DisableOn::AfterExit) Switch(false);
}
void PhaseComponent::OnLevelReset() { Switch(false); }

}  // namespace Ombrix::Corvel::Levels

namespace {
using Ombrix::Corvel::Levels::DisableOn;
using Ombrix::Corvel::Levels::EnableOn;
// The variable exists so that the names are set during static initialisation; its value is not
// read.
[[maybe_unused]] const bool enableOnNames =
    Engine::EnumNames<EnableOn>::Set({{"BeforeEnter", EnableOn::BeforeEnter}, {"AfterEnter", EnableOn::AfterEnter}});
[[maybe_unused]] const bool disableOnNames =
    Engine::EnumNames<DisableOn>::Set({{"BeforeExit", DisableOn::BeforeExit}, {"AfterExit", DisableOn::AfterExit}});
}  // namespace

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::PhaseComponent) {
    using T = Ombrix::Corvel::Levels::PhaseComponent;
    type.Base<Engine::Component>()
        .Field("enableOn", &T::enableOn)
        .Field("disableOn", &T::disableOn)
        .Field("levelPhases", &T::levelPhases);
}
