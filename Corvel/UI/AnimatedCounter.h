#pragma once
#include <string>

#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tween/Easing.h"
#include "Engine/UI/Text.h"
#include "Corvel/UI/AnimatedCounterSettings.h"
#include "Kerno/SettingsAwareBehaviour.h"

namespace Ombrix::Corvel::UI {

// A number that counts from one value to another while its text shakes. `format` is a
// composite format text with {0} for the number ("{0}" for the money).
class AnimatedCounter : public Kerno::SettingsAwareBehaviour<AnimatedCounterSettings> {
public:
    Engine::Ref<Engine::Text> Text;

    Engine::Routine Count(int from, int to, float duration, Engine::Ease ease, std::string format);
    Engine::Routine Count(int from, int to, std::string format);
    void ResetCounter(const std::string& format);

protected:
    void OnCreate() override;

private:
    void Show(const std::string& format, long long value);
};

}  // namespace Ombrix::Corvel::UI
