#pragma once
#include <functional>

#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Sprite.h"

namespace Ombrix::Kerno::UI {

// One tab of a TabGroup, beside a UI button.
class TabButton : public Engine::Component {
public:
    void Subscribe(std::function<void()> action);
    // The sprite of the button's target image (its own image when none is set).
    void ChangeBackground(const Engine::Sprite& sprite);
    Engine::Button* GetButton();

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Button> button;
};

}  // namespace Ombrix::Kerno::UI
