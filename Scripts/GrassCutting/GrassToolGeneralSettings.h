#pragma once
#include "Kerno/SettingsAsset.h"

// When mowing may finish: the shares of cut grid cells (percent) from which the tool offers and
// then forces completion. The second is also the full scale of the progress bar.
class GrassToolGeneralSettings : public Ombrix::Kerno::SettingsAsset<GrassToolGeneralSettings> {
public:
    float unlockAutoCompletePercentage = 0.0f;
    float autoCompletePercentage = 0.0f;

    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;
};
