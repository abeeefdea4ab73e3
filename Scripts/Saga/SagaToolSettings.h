#pragma once
#include "Engine/Tween/Easing.h"
#include "Kerno/SettingsAsset.h"

// Timings and spacing of the street map.
class SagaToolSettings : public Ombrix::Kerno::SettingsAsset<SagaToolSettings> {
public:
    float blockSize = 0.0f;
    float moveDelay = 0.0f;
    float moveTime = 0.0f;
    Engine::Ease moveEase = Engine::Ease::Linear;
    float truckLevelMarkerOffset = 0.0f;
    Engine::Ease truckDriveEase = Engine::Ease::Linear;

    float BlockSize() const { return blockSize; }
    float MoveDelay() const { return moveDelay; }
    float MoveTime() const { return moveTime; }
    Engine::Ease MoveEase() const { return moveEase; }
    float TruckLevelMarkerOffset() const { return truckLevelMarkerOffset; }
    Engine::Ease TruckDriveEase() const { return truckDriveEase; }

    // The global settings, or zero values after one error naming the missing asset.
    static const SagaToolSettings& GlobalOrDefaults();
};
