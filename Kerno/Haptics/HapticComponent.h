#pragma once
#include "Engine/Core/Component.h"
#include "Kerno/Haptics/Haptic.h"

namespace Ombrix::Kerno::Haptics {

// One haptic for scene objects driven by events wired in content.
class HapticComponent : public Engine::Component {
public:
    Haptics::Haptic Haptic;

    void Play() { Haptic.Play(); }
    void Stop() { Haptic.Stop(); }
};

}  // namespace Ombrix::Kerno::Haptics
