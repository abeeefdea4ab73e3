// Eases in content files by their names ("Linear", "OutQuad", ...).
#include "Engine/Content/EnumNames.h"
#include "Engine/Tween/Easing.h"

namespace {

// The lambda runs once, during static initialisation. The loop relies on Linear and InOutFlash
// being the first and last enumerators, so an ease declared after InOutFlash would not be
// registered.
[[maybe_unused]] const bool kEaseNames = [] {
    std::vector<std::pair<std::string, Engine::Ease>> entries;
    for (int i = static_cast<int>(Engine::Ease::Linear); i <= static_cast<int>(Engine::Ease::InOutFlash); ++i) {
        const auto ease = static_cast<Engine::Ease>(i);
        entries.emplace_back(Engine::Easing::ToString(ease), ease);
    }
    return Engine::EnumNames<Engine::Ease>::Set(std::move(entries));
}();

}  // namespace
