#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"

// A large decorative button that acts as the tab group's real tab button.
class ShopTabButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> tabButton;

    void OnButtonClick();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Button> thisButton;
};
