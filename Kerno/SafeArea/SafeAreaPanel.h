#pragma once
#include "Engine/Core/Component.h"

namespace Ombrix::Kerno::SafeArea {

// Keeps its object's rectangle fitted to the device's safe area (the input service's, which the
// desktop backend lets one set to try a notch), inside a full-screen parent rectangle.
class SafeAreaPanel : public Engine::Component {
public:
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void OnUpdate() override { Fit(); }
};

}  // namespace Ombrix::Kerno::SafeArea
