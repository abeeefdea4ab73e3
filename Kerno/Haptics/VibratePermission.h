#pragma once
#include "Engine/Core/Component.h"

namespace Ombrix::Kerno::Haptics {

// Keeps the device's plain vibration call referenced so the application is granted the
// vibration permission; with dummyBoolean set it vibrates once when created.
class VibratePermission : public Engine::Component {
public:
    bool dummyBoolean = false;

protected:
    void OnCreate() override;
};

}  // namespace Ombrix::Kerno::Haptics
