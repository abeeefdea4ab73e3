/*
 * Runs the fixed steps around a phase's virtual hooks: activation, the enter and exit routines,
 * and the reset for a new play. Enter and Exit maintain the entered flag, while a reset counter
 * tells a suspended Enter that ResetPhase ran in the meantime.
 */
#include "Corvel/Levels/LevelPhase.h"

#include <algorithm>

#include "Corvel/Levels/LevelFlowSettings.h"
#include "Corvel/Levels/PhaseComponent.h"
#include "Engine/Content/TypeBuilder.h"
#include "Kerno/Multitouch/MultitouchManager.h"
#include "Kerno/Multitouch/MultitouchSettings.h"

namespace Ombrix::Corvel::Levels {

Engine::Routine LevelPhase::OnExit() { co_return; }

void LevelPhase::ResetPhase() {
    hasEnteredPhase_ = false;
    // An Enter still waiting in OnEnter holds the older count, so it cannot set the flag again
    // after this reset.
    ++resets_;
    InjectFromBB();
    OnPhaseReset();
    OnLevelReset();
}

void LevelPhase::Enable() {
    // Injection comes first, so it is done before the object turns active and OnEnablePhase runs.
    InjectFromBB();
    GetSceneObject()->SetActive(true);
    OnEnablePhase();
}

void LevelPhase::Disable() {
    GetSceneObject()->SetActive(false);
    OnDisablePhase();
}

Engine::Routine LevelPhase::Enter() {
    SetMultitouch();
    // If the count is 3 here and ResetPhase runs during OnEnter, it becomes 4; the comparison
    // fails and the flag stays false.
    const std::uint64_t resets = resets_;
    co_await OnEnter();
    // A level set up from inside the enter reset the phase: this enter belongs to the old play.
    if (resets == resets_) hasEnteredPhase_ = true;
}

Engine::Routine LevelPhase::Exit() {
    // Cleared before the wait, so the phase no longer counts as entered while OnExit runs.
    // OnPhaseReset follows the wait, which leaves the per-play state available to the exit
    // routine.
    hasEnteredPhase_ = false;
    co_await OnExit();
    OnPhaseReset();
}

void LevelPhase::SetMultitouch() {
    Kerno::Multitouch::MultitouchManager* manager = Kerno::Multitouch::MultitouchManager::Instance();
    if (manager == nullptr) return;
    if (OverrideMultitouch) {
        manager->SetMultitouch(HasMultitouch);
        return;
    }
    const Kerno::Multitouch::MultitouchSettings* settings = Kerno::Multitouch::MultitouchSettings::GlobalInstance();
    // Without a settings asset, multi-touch is turned off.
    manager->SetMultitouch(settings != nullptr && settings->IsDefaultMultitouchEnabled());
}

bool LevelPhase::IsAnalyticsEnabled() {
    const LevelFlowSettings* settings = LevelFlowSettings::GlobalInstance();
    return settings != nullptr && settings->SendAnalyticsEvents();
}

void LevelPhase::RegisterPhaseComponent(PhaseComponent& phaseComponent) {
    const Engine::Ref<PhaseComponent> ref(&phaseComponent);
    // Registering the same component twice keeps one entry, at its first position.
    if (std::find(PhaseComponents.begin(), PhaseComponents.end(), ref) == PhaseComponents.end()) PhaseComponents.push_back(ref);
}

}  // namespace Ombrix::Corvel::Levels

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::LevelPhase) {
    using T = Ombrix::Corvel::Levels::LevelPhase;
    // Abstract because OnEnter is pure virtual; concrete phases supply it.
    type.Base<Ombrix::Corvel::Levels::BasePhase>()
        .Abstract()
        .Field("ShowIndicator", &T::ShowIndicator)
        .Field("IsAutoCompletePhase", &T::IsAutoCompletePhase)
        .Field("EnterSfx", &T::EnterSfx)
        .Field("HasCustomIndicator", &T::HasCustomIndicator)
        .Field("CustomPhaseIndicatorTemplate", &T::CustomPhaseIndicatorTemplate)
        .Field("SendPhaseAnalyticsEvents", &T::SendPhaseAnalyticsEvents)
        .Field("OverrideMultitouch", &T::OverrideMultitouch)
        .Field("HasMultitouch", &T::HasMultitouch)
        .Field("TransitionDriver", &T::TransitionDriver);
}
