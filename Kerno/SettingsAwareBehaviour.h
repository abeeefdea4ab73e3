#pragma once
#include <memory>

#include "Engine/Content/TypeBuilderFwd.h"
#include "Engine/Core/Component.h"

namespace Ombrix::Kerno {

// A component that reads global settings but may be given a private settings asset.
template <class TSettings>
class SettingsAwareBehaviour : public Engine::Component {
public:
    bool OverrideGlobalSettings = false;
    std::shared_ptr<TSettings> CustomSettings;

    // CustomSettings when overriding and set, else the global settings.
    TSettings* Settings() const {
        if (OverrideGlobalSettings && CustomSettings) return CustomSettings.get();
        return TSettings::GlobalInstance();
    }

    static void DescribeType(Engine::TypeBuilder<SettingsAwareBehaviour>& type) {
        type.template Base<Engine::Component>()
            .Abstract()
            .Field("OverrideGlobalSettings", &SettingsAwareBehaviour::OverrideGlobalSettings)
            .Field("CustomSettings", &SettingsAwareBehaviour::CustomSettings);
    }
};

}  // namespace Ombrix::Kerno
