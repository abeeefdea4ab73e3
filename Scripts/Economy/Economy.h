#pragma once
#include <vector>

#include "Engine/Core/Ref.h"
#include "Kerno/SingletonBehaviour.h"
#include "Scripts/Economy/EconomySettings.h"

// The economy of the current level: what it pays, read from the level controller's current
// level. Created before the first scene, not kept across scene changes. Without settings every
// reward is 0 (an error names the missing asset once).
class Economy : public Ombrix::Kerno::SingletonBehaviour<Economy> {
public:
    // The global settings asset, taken at creation.
    Engine::Ref<EconomySettings> settings;

    int GetLevelReward() const;
    std::vector<int> GetGlobalLevelIndicesForDay() const;
    int GetDayReward() const;
    int GetVipReward() const;

protected:
    void OnCreate() override;
};
