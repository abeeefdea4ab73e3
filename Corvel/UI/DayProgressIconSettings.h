#pragma once
#include <memory>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/UI/Sprite.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::UI {

// Decides whether an override's empty-level icon applies; the game has none.
class IDayProgressIconOverrideCondition : public Engine::Object {
public:
    virtual bool IsMet(int day, int levelInDay) const = 0;
};

// An alternative empty-level icon and when it applies.
struct DayProgressIconOverrideStrategy {
    Engine::Sprite emptyLevelSprite;
    std::shared_ptr<IDayProgressIconOverrideCondition> condition;

    const Engine::Sprite& EmptyLevelSprite() const { return emptyLevelSprite; }
    const IDayProgressIconOverrideCondition* Condition() const { return condition.get(); }
};

// The icons of the day display and the pop of the newest completed one.
class DayProgressIconSettings : public Kerno::SettingsAsset<DayProgressIconSettings> {
public:
    Engine::Sprite emptyLevelSprite;
    Engine::Sprite completedLevelSprite;
    float iconAnimationScale = 1.35f;
    float iconAnimationDuration = 0.3f;
    std::vector<DayProgressIconOverrideStrategy> iconOverrides;

    const Engine::Sprite& EmptyLevelSprite() const { return emptyLevelSprite; }
    const Engine::Sprite& CompletedLevelSprite() const { return completedLevelSprite; }
    float IconAnimationScale() const { return iconAnimationScale; }
    float IconAnimationDuration() const { return iconAnimationDuration; }
    // A copy of the list.
    std::vector<DayProgressIconOverrideStrategy> IconOverrides() const { return iconOverrides; }
};

}  // namespace Ombrix::Corvel::UI
