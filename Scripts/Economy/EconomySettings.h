#pragma once
#include <vector>

#include "Kerno/SettingsAsset.h"

// What levels pay: a base plus a step per level already behind. The values are content.
// Sums are computed wide and saturate at the int range with a warning.
class EconomySettings : public Ombrix::Kerno::SettingsAsset<EconomySettings> {
public:
    int baseLevelReward = 0;
    int stepLevelReward = 0;
    float dayEndMultiplier = 0.0f;
    int baseVipReward = 0;
    int baseStepVipReward = 0;
    int stepVipReward = 0;

    int BaseLevelReward() const { return baseLevelReward; }
    int StepLevelReward() const { return stepLevelReward; }
    float DayEndMultiplier() const { return dayEndMultiplier; }
    int BaseVipReward() const { return baseVipReward; }
    int BaseStepVipReward() const { return baseStepVipReward; }
    int StepVipReward() const { return stepVipReward; }

    int GetLevelReward(int levelIndex) const;
    // The day's level rewards summed, times the multiplier, rounded half to even.
    int GetDayReward(const std::vector<int>& levelIndices) const;
    int GetVipReward(int vipIndex) const;

    // A wide value brought into the int range; out of range saturates with a warning.
    static int Saturate(long long value, const char* what);
};
