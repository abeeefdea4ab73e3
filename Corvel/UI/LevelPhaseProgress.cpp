/*
 * Builds a row of phase markers under a holder object and changes them as phases advance. Setup
 * clears the old row, filters the phases, copies a template for each one left and records phase
 * and marker as a pair. The later calls look a phase up in that list, so they have no marker to
 * change until Setup has run.
 */
#include "Corvel/UI/LevelPhaseProgress.h"

#include "Corvel/Levels/LevelPhase.h"
#include "Corvel/UI/LevelPhaseIndicator.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::UI::LevelPhaseProgress) {
    using T = Ombrix::Corvel::UI::LevelPhaseProgress;
    type.Base<Engine::Component>()
        .Field("IndicatorsHolder", &T::IndicatorsHolder)
        .Field("LevelPhaseIndicatorTemplate", &T::LevelPhaseIndicatorTemplate);
}

namespace Ombrix::Corvel::UI {

void LevelPhaseProgress::Clear() {
    // Emptied before the holder check, so old pairs go even when there is no holder. The loop
    // below covers all of the holder's children, not just the recorded markers.
    indicators.clear();
    Engine::SceneObject* holder = IndicatorsHolder.Get();
    if (holder == nullptr) return;
    for (std::size_t i = 0; i < holder->GetChildCount(); ++i) Engine::Destroy(holder->GetChild(i));
}

void LevelPhaseProgress::Setup(const std::vector<Levels::LevelPhase*>& phases, bool isRestart) {
    Clear();
    Engine::SceneObject* holder = IndicatorsHolder.Get();
    if (holder == nullptr) {
        Engine::Log::Error("LevelPhaseProgress '" + GetSceneObject()->GetName() + "' has no IndicatorsHolder", this);
        return;
    }
    for (Levels::LevelPhase* phase : phases) {
        if (phase == nullptr || !phase->ShowIndicator) continue;
        // The skip test may need what the blackboard holds for this level.
        phase->InjectFromBB();
        if ((isRestart && phase->SkipWhenRestart) || phase->ShouldSkipPhase()) continue;
        // The custom template is used only when the flag is on and a template is set; otherwise
        // the common one serves.
        const Engine::Template* source = phase->HasCustomIndicator && phase->CustomPhaseIndicatorTemplate
                                             ? phase->CustomPhaseIndicatorTemplate.get()
                                             : LevelPhaseIndicatorTemplate.get();
        if (source == nullptr) {
            Engine::Log::Error("LevelPhaseProgress '" + GetSceneObject()->GetName() + "' has no LevelPhaseIndicatorTemplate", this);
            continue;
        }
        Engine::SceneObject* copy = source->Instantiate(holder, false);
        LevelPhaseIndicator* indicator = copy != nullptr ? copy->GetComponent<LevelPhaseIndicator>() : nullptr;
        if (indicator == nullptr) {
            Engine::Log::Error("The phase marker template of '" + phase->GetSceneObject()->GetName() + "' has no LevelPhaseIndicator", this);
            // The copy already sits under the holder, so it has to be removed or it would show as
            // a stray marker.
            if (copy != nullptr) Engine::Destroy(copy);
            continue;
        }
        indicators.emplace_back(Engine::Ref<Levels::LevelPhase>(phase), Engine::Ref<LevelPhaseIndicator>(indicator));
    }
    // The row stays hidden until a call names a phase that has a marker.
    holder->SetActive(false);
}

LevelPhaseIndicator* LevelPhaseProgress::GetIndicator(const Levels::LevelPhase* phase) const {
    // Needed because a stored phase that has been destroyed also reads as null and would match a
    // null argument.
    if (phase == nullptr) return nullptr;
    for (const auto& [p, indicator] : indicators) {
        if (p.Get() == phase) return indicator.Get();
    }
    return nullptr;
}

bool LevelPhaseProgress::ShowIndicators(const Levels::LevelPhase* phase) {
    const bool has = GetIndicator(phase) != nullptr;
    if (Engine::SceneObject* holder = IndicatorsHolder.Get()) holder->SetActive(has);
    return has;
}

void LevelPhaseProgress::SetCurrent(const Levels::LevelPhase* phase) {
    // Also hides the row when the phase has no marker.
    ShowIndicators(phase);
    if (LevelPhaseIndicator* indicator = GetIndicator(phase)) indicator->SetCurrent();
}

void LevelPhaseProgress::SetCompleted(const Levels::LevelPhase* phase) {
    ShowIndicators(phase);
    if (LevelPhaseIndicator* indicator = GetIndicator(phase)) indicator->SetCompleted();
}

}  // namespace Ombrix::Corvel::UI
