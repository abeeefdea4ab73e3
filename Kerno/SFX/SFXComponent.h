#pragma once
#include "Engine/Core/Component.h"
#include "Kerno/SFX/SFXPlay.h"

namespace Ombrix::Kerno::SFX {

// One sound for scene objects driven by events wired in content (buttons, animations).
class SFXComponent : public Engine::Component {
public:
    SFXPlay SFX;

    void Play() { SFX.Play(); }
    void Stop() { SFX.Stop(); }
};

}  // namespace Ombrix::Kerno::SFX
