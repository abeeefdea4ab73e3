#pragma once
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GrayscaleEffect.h"
#include "Engine/UI/ShinyEffect.h"
#include "Kerno/SettingsAwareBehaviour.h"
#include "Kerno/UI/ButtonSettings.h"
#include "Kerno/UI/GrayscaleEffectSettings.h"
#include "Kerno/UI/ShinyEffectSettings.h"

namespace Ombrix::Kerno::UI {

// The behaviour every button carries beside its UI button: each press punches the scale, taps
// and plays a sound; it can also wobble (looping or once), grey out or shine. Grey and shine
// exclude each other, as do the two wobbles.
class Dugme : public SettingsAwareBehaviour<ButtonSettings> {
public:
    bool isGrayscale = false;
    bool isShiny = false;
    bool isWobble = false;
    bool isWobbleOnce = false;
    GrayscaleEffectSettings grayscaleSettings;
    ShinyEffectSettings shinySettings;

    // The UI button; on first lookup its own visual transition is switched off.
    Engine::Button* Button();

    void SetGrayscale(bool on);
    void SetShiny(bool on);
    void SetWobble(bool on);
    void SetWobbleOnce(bool on);
    void SetGrayscaleSettings(const GrayscaleEffectSettings& settings);
    void SetShinySettings(const ShinyEffectSettings& settings);

    void OnDugmeClick();
    void StartWobbleAnimation();
    void StartWobbleOnceAnimation();
    void StopWobbleAnimation();

    // The T on the button's object, added when absent (never a second one).
    template <class T>
    T* AddComponent() {
        if (T* existing = GetComponent<T>()) return existing;
        return GetSceneObject()->AddComponent<T>();
    }
    // When a T is present: warns that the new effect replaces it and calls `disable(false)`.
    template <class T>
    void RemoveComponentIfPresent(const std::function<void(bool)>& disable) {
        if (GetComponent<T>() == nullptr) return;
        const std::string name = Engine::SimpleTypeName<T>();
        Engine::Log::Warning("New effect component can't coexist with " + name +
                                 " component which is already set on this button. Removing the " + name + ".",
                             this);
        disable(false);
    }

    glm::vec3 GetStartingLocalScale() const { return startingLocalScale; }
    const Engine::Tween& GetWobbleTween() const { return wobbleTween; }
    const Engine::Tween& GetWobbleOnceTween() const { return wobbleOnceTween; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetScale();

    glm::vec3 startingLocalScale{1.0f};
    Engine::Ref<Engine::GrayscaleEffect> grayscaleEffect;
    Engine::Ref<Engine::ShinyEffect> shinyEffect;
    Engine::Tween wobbleTween;
    Engine::Tween wobbleOnceTween;
    Engine::Ref<Engine::Button> button;
    bool buttonLookedUp_ = false;
    bool enabledBefore_ = false;
    Engine::ListenerId clickListener_ = 0;
};

}  // namespace Ombrix::Kerno::UI
