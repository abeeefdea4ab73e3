#pragma once
#include "Corvel/UI/DayProgressUI.h"
#include "Corvel/UI/ProgressBar.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Corvel::UI {

// The day as a bar filled to the share of its levels completed.
class ProgressBarDayProgressUI : public DayProgressUI {
public:
    Engine::Ref<Corvel::UI::ProgressBar> ProgressBar;

    void UpdateState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) override;
    Engine::Routine UpdateStateCoroutine(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) override;

private:
    // The fill to show; 0 with a warning for a day without levels.
    float FillFor(int currentLevelInDayIndex, int levelCountInDay) const;
};

}  // namespace Ombrix::Corvel::UI
