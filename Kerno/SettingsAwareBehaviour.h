#pragma once
#include <memory>

#include "Engine/Content/TypeBuilderFwd.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeName.h"

namespace Ombrix::Kerno {

// A component that reads global settings but may be given a private settings asset.
template <class TSettings>
class SettingsAwareBehaviour : public Engine::Component {
public:
    bool OverrideGlobalSettings = false;
    std::shared_ptr<TSettings> CustomSettings;

    // CustomSettings when overriding and set, else the global settings; when the global asset
    // is missing, the class defaults (with one warning for this component).
    TSettings* Settings() const {
        if (OverrideGlobalSettings && CustomSettings) return CustomSettings.get();
        if (TSettings* global = TSettings::GlobalInstance()) return global;
        if (!defaults_) {
            Engine::Log::Warning(Engine::SimpleTypeName<TSettings>() + " asset not found; using the defaults", this);
            defaults_ = std::make_shared<TSettings>();
        }
        return defaults_.get();
    }

    static void DescribeType(Engine::TypeBuilder<SettingsAwareBehaviour>& type) {
        type.template Base<Engine::Component>()
            .Abstract()
            .Field("OverrideGlobalSettings", &SettingsAwareBehaviour::OverrideGlobalSettings)
            .Field("CustomSettings", &SettingsAwareBehaviour::CustomSettings);
    }

private:
    mutable std::shared_ptr<TSettings> defaults_;
};

}  // namespace Ombrix::Kerno
