#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Sprite.h"

namespace Ombrix::Corvel::UI {

// One marker of the phase row: plain, then current (its highlight shown), then completed.
class LevelPhaseIndicator : public Engine::Component {
public:
    Engine::Ref<Engine::Image> IndicatorBackgroundImage;
    Engine::Ref<Engine::Image> CurrentPhaseIndicatorImage;
    Engine::Sprite CompletedPhaseSprite;

    void SetCurrent();
    void SetCompleted();
    void HideCurrentPhaseIndicator();

protected:
    void OnCreate() override { HideCurrentPhaseIndicator(); }
};

}  // namespace Ombrix::Corvel::UI
