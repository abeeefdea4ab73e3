/*
 * Makes the filling settings loadable from content, including the text names by which a fill ease
 * is chosen.
 */
#include "Scripts/PoolFilling/PoolFillingSettings.h"

#include <string>
#include <utility>
#include <vector>

#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"

namespace {

// Content names eases as the tween library does ("OutQuad").
bool RegisterEaseNames() {
    std::vector<std::pair<std::string, Engine::Ease>> names;
    // Relies on the enum values from Linear to InOutFlash being contiguous; an ease placed after
    // InOutFlash would get no name here.
    for (int i = static_cast<int>(Engine::Ease::Linear); i <= static_cast<int>(Engine::Ease::InOutFlash); ++i) {
        const auto ease = static_cast<Engine::Ease>(i);
        names.emplace_back(Engine::Easing::ToString(ease), ease);
    }
    return Engine::EnumNames<Engine::Ease>::Set(std::move(names));
}
// Initialising this constant is what runs the registration, during static initialisation; its
// value is not read, hence the attribute.
[[maybe_unused]] const bool easeNamesRegistered = RegisterEaseNames();

}  // namespace

ENGINE_CONTENT_TYPE(PoolFillingSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<PoolFillingSettings>>()
        .Field("fillTime", &PoolFillingSettings::fillTime)
        .Field("fillDelay", &PoolFillingSettings::fillDelay)
        .Field("fillStartYPos", &PoolFillingSettings::fillStartYPos)
        .Field("fillEndYPos", &PoolFillingSettings::fillEndYPos)
        .Field("fillEase", &PoolFillingSettings::fillEase)
        .Field("poolFillingHaptic", &PoolFillingSettings::poolFillingHaptic);
}
