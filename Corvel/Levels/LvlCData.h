/*
 * Bundles what one play of a level needs to know about its surroundings. The constructor takes a
 * value for each field, so a record cannot exist half filled, but it does not check the day and
 * level numbers against each other.
 */
#pragma once
#include <optional>
#include <string>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Ombrix::Corvel::Levels {

// The per-level context record the controller puts on the blackboard.
class LvlCData {
public:
    LvlCData(Engine::SceneObject* phaseSubjectHolder, std::optional<std::string> specialType, Engine::Transform* transform,
             int currentDayIndex, int currentLevelInDayIndex, int levelCountInDay)
        : PhaseSubjectHolder(phaseSubjectHolder),
          SpecialType(std::move(specialType)),
          Transform(transform),
          CurrentDayIndex(currentDayIndex),
          CurrentLevelInDayIndex(currentLevelInDayIndex),
          LevelCountInDay(levelCountInDay) {}

    // Tests presence, not content: an empty string still counts as special.
    bool IsSpecial() const { return SpecialType.has_value(); }

    Engine::Ref<Engine::SceneObject> PhaseSubjectHolder;
    // Set only when this play is special.
    std::optional<std::string> SpecialType;
    Engine::Ref<Engine::Transform> Transform;
    int CurrentDayIndex;
    int CurrentLevelInDayIndex;
    int LevelCountInDay;
};

}  // namespace Ombrix::Corvel::Levels
