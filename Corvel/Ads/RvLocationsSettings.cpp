/*
 * Registers the settings asset's locations list with the content system, under the name
 * "locations".
 */
#include "Corvel/Ads/RvLocationsSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Corvel::Ads::RvLocationsSettings;

ENGINE_CONTENT_TYPE(RvLocationsSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<RvLocationsSettings>>().Field("locations", &RvLocationsSettings::locations);
}
