/*
 * Supplies the street map's timings and spacing, taking the loaded global asset when there is one
 * and otherwise one shared instance whose numbers are zero.
 */
#include "Scripts/Saga/SagaToolSettings.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

const SagaToolSettings& SagaToolSettings::GlobalOrDefaults() {
    if (const SagaToolSettings* global = GlobalInstance()) return *global;
    static const SagaToolSettings defaults;
    static bool reported = false;
    // The flag keeps the error to one report per run, since the truck asks for the settings
    // whenever it is placed or driven.
    if (!reported) {
        Engine::Log::Error("SagaToolSettings asset not found; the map moves without delays, spacing or drives.");
        reported = true;
    }
    return defaults;
}

ENGINE_CONTENT_TYPE(SagaToolSettings) {
    using T = SagaToolSettings;
    type.Base<Ombrix::Kerno::SettingsAsset<T>>()
        .Field("blockSize", &T::blockSize)
        .Field("moveDelay", &T::moveDelay)
        .Field("moveTime", &T::moveTime)
        .Field("moveEase", &T::moveEase)
        .Field("truckLevelMarkerOffset", &T::truckLevelMarkerOffset)
        .Field("truckDriveEase", &T::truckDriveEase);
}
