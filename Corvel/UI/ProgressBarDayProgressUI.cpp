/*
 * Turns a level index within a day into a bar fill, either set at once or animated. UpdateState
 * only starts UpdateStateCoroutine as a routine, so both entry points share one path, and a caller
 * that must wait for the animation awaits the coroutine itself.
 */
#include "Corvel/UI/ProgressBarDayProgressUI.h"

#include <cmath>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::UI::ProgressBarDayProgressUI) {
    type.Base<Ombrix::Corvel::UI::DayProgressUI>().Field("ProgressBar", &Ombrix::Corvel::UI::ProgressBarDayProgressUI::ProgressBar);
}

namespace Ombrix::Corvel::UI {

// The index counts completed levels: index 2 of 5 gives 0.4, and the bar is full only when the
// index equals the count.
float ProgressBarDayProgressUI::FillFor(int currentLevelInDayIndex, int levelCountInDay) const {
    if (!HasLevels(levelCountInDay)) return 0.0f;
    return static_cast<float>(currentLevelInDayIndex) / static_cast<float>(levelCountInDay);
}

void ProgressBarDayProgressUI::UpdateState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) {
    StartRoutine(UpdateStateCoroutine(currentLevelInDayIndex, currentDayIndex, levelCountInDay, animate));
}

Engine::Routine ProgressBarDayProgressUI::UpdateStateCoroutine(int currentLevelInDayIndex, int, int levelCountInDay, bool animate) {
    // The UI:: prefix is needed because the member ProgressBar hides the class of the same name.
    UI::ProgressBar* bar = ProgressBar.Get();
    if (bar == nullptr) {
        Engine::Log::Error("Day display '" + GetSceneObject()->GetName() + "' has no ProgressBar", this);
        co_return;
    }
    const float fill = FillFor(currentLevelInDayIndex, levelCountInDay);
    if (!animate) {
        bar->Fill(fill);
        co_return;
    }
    // At the start of a day the bar is emptied first, so a fill left from before is not seen
    // running backwards.
    if (std::abs(fill) < 1e-6f) bar->Fill(fill);
    co_await bar->AnimateFillCoroutine(fill);
}

}  // namespace Ombrix::Corvel::UI
