#pragma once
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"

namespace Ombrix::Corvel::Analytics {

// Reports each press of the Dugme beside it under ParameterName.
class DugmeAnalytics : public Engine::Component {
public:
    std::string ParameterName;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Ref<Engine::Button> button_;
    Engine::ListenerId listener_ = 0;
};

}  // namespace Ombrix::Corvel::Analytics
