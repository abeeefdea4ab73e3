#pragma once
#include "Engine/Routines/Routine.h"
#include "Kerno/SingletonBehaviour.h"

// Picks the render quality and frame rate from the device once, at the start, and on a weak
// device switches haptics off (stored, so it holds until the next start).
class QualityManager : public Ombrix::Kerno::SingletonBehaviour<QualityManager> {
public:
    static constexpr int kLowEndMemoryMB = 2100;
    static constexpr int kLowEndScreenSide = 1000;

    static bool IsLowEnd(int memoryMB, int screenWidth, int screenHeight);
    Engine::Routine TryTurnOffHaptics();

protected:
    void OnCreate() override;
};
