#pragma once
#include <string>
#include <vector>

#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::Ads {

// The placement names offered when rewarded-video buttons are configured.
class RvLocationsSettings : public Kerno::SettingsAsset<RvLocationsSettings> {
public:
    std::vector<std::string> locations;

    std::vector<std::string> Locations() const { return locations; }
};

}  // namespace Ombrix::Corvel::Ads
