/*
 * Works out what the current level, its day and a special level pay. It gets the position from the
 * level controller and the level series and leaves the sums to EconomySettings. The position is
 * read anew on each call, while the settings are taken once in OnCreate.
 */
#include "Scripts/Economy/Economy.h"

#include "Corvel/Levels/LevelFlowSettings.h"
#include "Corvel/Levels/LevelSeries.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Scripts/LidoroLevelController.h"

ENGINE_CONTENT_TYPE(Economy) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Economy>>();
}

namespace {

// Runs during static initialization: the value itself is not read, the registration is the point
// of it.
[[maybe_unused]] const bool kEconomyStartup = [] {
    Engine::Runtime::RegisterStartupHook("Economy", [] { Economy::CreateIfDoesntExist(false); });
    return true;
}();

int CurrentGlobalIndex() {
    const LidoroLevelController* controller = LidoroLevelController::Instance();
    return controller != nullptr ? controller->GetCurrentGlobalLevelIndex() : 0;
}

const Ombrix::Corvel::Levels::LevelSeries* Series() {
    const auto* flow = Ombrix::Corvel::Levels::LevelFlowSettings::GlobalInstance();
    return flow != nullptr ? flow->GetLevelSeries() : nullptr;
}

}  // namespace

void Economy::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A duplicate takes no settings, so its rewards stay 0.
    if (IsDuplicate()) return;
    settings = Engine::Ref<EconomySettings>(EconomySettings::GlobalInstance());
    if (settings.Get() == nullptr) Engine::Log::Error("No EconomySettings asset: every level pays 0", this);
}

int Economy::GetLevelReward() const {
    if (settings.Get() == nullptr) return 0;
    return settings->GetLevelReward(CurrentGlobalIndex());
}

// Lists the whole day of the current level, not just the levels up to it. With no levels there is
// no day to index, so the list is empty.
std::vector<int> Economy::GetGlobalLevelIndicesForDay() const {
    std::vector<int> out;
    const auto* series = Series();
    if (series == nullptr || series->LevelCount() == 0) return out;
    const int g = CurrentGlobalIndex();
    const int day = series->GetDayIndex(g);
    const int count = static_cast<int>(series->Days[static_cast<std::size_t>(day)].Levels.size());
    for (int i = 0; i < count; ++i) out.push_back(series->GetGlobalLevelIndex(day, i));
    return out;
}

int Economy::GetDayReward() const {
    if (settings.Get() == nullptr) return 0;
    return settings->GetDayReward(GetGlobalLevelIndicesForDay());
}

int Economy::GetVipReward() const {
    if (settings.Get() == nullptr) return 0;
    const auto* series = Series();
    const int g = CurrentGlobalIndex();
    int specials = 0;
    // Counts the specials before the current level: at index 5, with specials after levels 1 and
    // 3, the count is 2.
    for (int i = 0; series != nullptr && i < g && i < series->LevelCount(); ++i) {
        const auto* level = series->GetLevel(i);
        if (level != nullptr && level->SpecialAfterLevel) ++specials;
    }
    return settings->GetVipReward(specials);
}
