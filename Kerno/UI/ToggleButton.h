#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Sprite.h"

namespace Ombrix::Kerno::UI {

// Shows one of two sprites on the image of its object.
class ToggleButton : public Engine::Component {
public:
    Engine::Sprite OnImage;
    Engine::Sprite OffImage;

    void SetState(bool on);

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Image> buttonImage;
};

}  // namespace Ombrix::Kerno::UI
