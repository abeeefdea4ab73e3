#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Routines/Routine.h"

namespace Ombrix::Corvel::UI {

// How far the player is through the current day: the sound and tap of advancing, then the
// display's own update. A level count of 0 or less shows nothing (a warning).
class DayProgressUI : public Engine::Component {
public:
    virtual void UpdateState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) = 0;
    virtual Engine::Routine UpdateStateCoroutine(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) = 0;

    void UpdateUIState(int currentLevelInDay, int currentDayIndex, int levelCountInDay, bool animate);
    Engine::Routine UpdateUIStateCoroutine(int currentLevelInDay, int currentDayIndex, int levelCountInDay, bool animate);
    void PlayEffects();

protected:
    // False (with a warning) when there is no level to show.
    bool HasLevels(int levelCountInDay) const;
};

}  // namespace Ombrix::Corvel::UI
