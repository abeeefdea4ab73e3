#pragma once
#include "Corvel/Ads/BaseRvButton.h"
#include "Engine/Core/Color.h"
#include "Engine/UI/Image.h"

namespace Ombrix::Corvel::Ads {

// Tints an image grey while no video is ready.
class ColorTintRvButton : public BaseRvButton {
public:
    Engine::Color NoRvColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Ref<Engine::Image> Image;

protected:
    void SetRVEnabledUI(bool rvEnabled) override;
    void OnCreate() override;
    void OnDisable() override;

private:
    Engine::Color originalImageColor = Engine::Color::White();
};

}  // namespace Ombrix::Corvel::Ads
