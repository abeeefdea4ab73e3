/*
 * Computes rewards as a base plus a step per index. The sums are done in 64 bits and pass through
 * Saturate, so an amount too large for int ends at the limit instead of overflowing.
 */
#include "Scripts/Economy/EconomySettings.h"

#include <climits>
#include <cmath>
#include <string>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

ENGINE_CONTENT_TYPE(EconomySettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<EconomySettings>>()
        .Field("baseLevelReward", &EconomySettings::baseLevelReward)
        .Field("stepLevelReward", &EconomySettings::stepLevelReward)
        .Field("dayEndMultiplier", &EconomySettings::dayEndMultiplier)
        .Field("baseVipReward", &EconomySettings::baseVipReward)
        .Field("baseStepVipReward", &EconomySettings::baseStepVipReward)
        .Field("stepVipReward", &EconomySettings::stepVipReward);
}

// A value of 3,000,000,000 comes back as 2,147,483,647, with a warning.
int EconomySettings::Saturate(long long value, const char* what) {
    if (value > INT_MAX || value < INT_MIN) {
        Engine::Log::Warning(std::string(what) + " is beyond the money range (" + std::to_string(value) + "); kept at the limit");
        return value > INT_MAX ? INT_MAX : INT_MIN;
    }
    return static_cast<int>(value);
}

int EconomySettings::GetLevelReward(int levelIndex) const {
    return Saturate(static_cast<long long>(baseLevelReward) + static_cast<long long>(levelIndex) * stepLevelReward, "A level reward");
}

int EconomySettings::GetDayReward(const std::vector<int>& levelIndices) const {
    // With base 100, step 10 and multiplier 1.5, indices 2, 3 and 4 add up to 120 + 130 + 140 =
    // 390 and pay 585.
    long long sum = 0;
    for (int i : levelIndices) sum += static_cast<long long>(baseLevelReward) + static_cast<long long>(stepLevelReward) * i;
    const double scaled = std::nearbyint(static_cast<double>(sum) * dayEndMultiplier);  // ties to even
    if (!std::isfinite(scaled)) return Saturate(scaled > 0 ? LLONG_MAX : LLONG_MIN, "A day reward");
    // Converting a double outside the long long range is undefined, so values close to its end
    // (about 9.22e18) are cut off first.
    if (scaled >= 9.2e18 || scaled <= -9.2e18) return Saturate(scaled > 0 ? LLONG_MAX : LLONG_MIN, "A day reward");
    return Saturate(static_cast<long long>(scaled), "A day reward");
}

// Index 0 pays the base alone and each further one adds both steps: a base of 500 with steps of 50
// and 25 gives 650 at index 2.
int EconomySettings::GetVipReward(int vipIndex) const {
    return Saturate(static_cast<long long>(baseVipReward) +
                        static_cast<long long>(vipIndex) * (static_cast<long long>(baseStepVipReward) + stepVipReward),
                    "A special level reward");
}
