#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Engine/Content/TypeBuilderFwd.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Kerno::Multitouch {

// Whether the game takes more than one finger, and the state phases start from.
class MultitouchSettings : public SettingsAsset<MultitouchSettings> {
public:
    using Option = std::pair<std::string, bool>;

    bool SupportMultitouch() const { return supportMultitouch; }
    bool IsDefaultMultitouchEnabled() const { return isDefaultMultitouchEnabled; }
    // Labels an editor offers for the two flags; not read at run time.
    const std::vector<Option>& ValueMultitouchOptions() const { return valueMultitouchOptions; }

    static void Describe(Engine::TypeBuilder<MultitouchSettings>& type);

private:
    bool supportMultitouch = false;
    bool isDefaultMultitouchEnabled = false;
    std::vector<Option> valueMultitouchOptions{{"On", true}, {"Off", false}};
};

}  // namespace Ombrix::Kerno::Multitouch
