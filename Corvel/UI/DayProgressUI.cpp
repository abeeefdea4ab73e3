/*
 * Registers the day display's settings types and implements the part that displays share. An
 * update plays the sound and haptic when it is animated, then hands the same numbers to the
 * derived display's UpdateState() or UpdateStateCoroutine(). HasLevels() is a check for those
 * derived updates to use.
 */
#include "Corvel/UI/DayProgressUI.h"

#include <string>

#include "Corvel/UI/DayProgressIconSettings.h"
#include "Corvel/UI/DayProgressSettings.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/SpriteFieldTraits.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::UI::DayProgressSettings) {
    using T = Ombrix::Corvel::UI::DayProgressSettings;
    type.Base<Ombrix::Kerno::SettingsAsset<T>>().Field("levelCompleteSFX", &T::levelCompleteSFX).Field("levelCompleteHaptic", &T::levelCompleteHaptic);
}

// Abstract, since IsMet() is pure virtual; only derived conditions can be created.
ENGINE_CONTENT_TYPE(Ombrix::Corvel::UI::IDayProgressIconOverrideCondition) { type.Base<Engine::Object>().Abstract(); }

ENGINE_CONTENT_TYPE(Ombrix::Corvel::UI::DayProgressIconOverrideStrategy) {
    using T = Ombrix::Corvel::UI::DayProgressIconOverrideStrategy;
    type.Field("emptyLevelSprite", &T::emptyLevelSprite).Field("condition", &T::condition);
}

ENGINE_CONTENT_TYPE(Ombrix::Corvel::UI::DayProgressIconSettings) {
    using T = Ombrix::Corvel::UI::DayProgressIconSettings;
    type.Base<Ombrix::Kerno::SettingsAsset<T>>()
        .Field("emptyLevelSprite", &T::emptyLevelSprite)
        .Field("completedLevelSprite", &T::completedLevelSprite)
        .Field("iconAnimationScale", &T::iconAnimationScale)
        .Field("iconAnimationDuration", &T::iconAnimationDuration)
        .Field("iconOverrides", &T::iconOverrides);
}

ENGINE_CONTENT_TYPE(Ombrix::Corvel::UI::DayProgressUI) { type.Base<Engine::Component>().Abstract(); }

namespace Ombrix::Corvel::UI {

// Without a global settings asset the effects are skipped silently and the display still updates.
void DayProgressUI::PlayEffects() {
    const DayProgressSettings* settings = DayProgressSettings::GlobalInstance();
    if (settings == nullptr) return;
    settings->LevelCompleteSFX().Play();
    settings->LevelCompleteHaptic().Play();
}

void DayProgressUI::UpdateUIState(int currentLevelInDay, int currentDayIndex, int levelCountInDay, bool animate) {
    // The effects start before the display changes; a plain refresh with animate false stays
    // silent.
    if (animate) PlayEffects();
    UpdateState(currentLevelInDay, currentDayIndex, levelCountInDay, animate);
}

Engine::Routine DayProgressUI::UpdateUIStateCoroutine(int currentLevelInDay, int currentDayIndex, int levelCountInDay, bool animate) {
    if (animate) PlayEffects();
    // The routine lasts as long as the display's own one; the effects are not waited for.
    co_await UpdateStateCoroutine(currentLevelInDay, currentDayIndex, levelCountInDay, animate);
}

// The update methods above pass the count on unchecked, so a display has to ask here before it
// divides by the count or indexes with it. 1 passes; 0 and -1 log the warning and return false.
bool DayProgressUI::HasLevels(int levelCountInDay) const {
    if (levelCountInDay > 0) return true;
    Engine::Log::Warning("Day display '" + GetSceneObject()->GetName() + "' was given " + std::to_string(levelCountInDay) +
                             " levels in the day; it shows none",
                         this);
    return false;
}

}  // namespace Ombrix::Corvel::UI
