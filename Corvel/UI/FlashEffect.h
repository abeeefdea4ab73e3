#pragma once
#include <optional>

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Corvel/UI/FlashEffectSettings.h"
#include "Kerno/SingletonBehaviour.h"

namespace Ombrix::Corvel::UI {

// A full-screen colour flash above every canvas, to hide cuts. One flash runs at a time. Its
// canvas copies the first scene root that carries a canvas scaler; without one the flash has
// nothing to show but still keeps its timing, so waiters resume.
class FlashEffect : public Kerno::SingletonBehaviour<FlashEffect> {
public:
    static constexpr int kSortingOrder = 32767;

    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Image> flashEffectImage;

    Engine::Tween Flash();
    Engine::Tween Flash(const FlashEffectSettings& settings);
    Engine::Tween Flash(float flashInDuration, float flashStayDuration, float flashOutDuration);
    Engine::Tween Flash(float flashInDuration, float flashStayDuration, float flashOutDuration, const Engine::Color& color);

    // `co_await FlashIn()`: waits until the flash has reached its peak.
    Engine::WaitWhile FlashIn();
    Engine::WaitWhile FlashIn(const FlashEffectSettings& settings);
    Engine::WaitWhile FlashIn(float flashInDuration, float flashStayDuration, float flashOutDuration);
    Engine::WaitWhile FlashIn(float flashInDuration, float flashStayDuration, float flashOutDuration, const Engine::Color& color);

    bool IsFlashing() const { return isFlashing; }
    bool IsFlashingIn() const { return isFlashingIn; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    const FlashEffectSettings& Global() const;
    void BuildCanvas();
    void EndFlash();
    Engine::WaitWhile WaitForPeak();

    Engine::Ref<FlashEffectSettings> settings;
    std::shared_ptr<FlashEffectSettings> defaults_;
    Engine::Tween sequence;
    bool isFlashing = false;
    bool isFlashingIn = false;
};

}  // namespace Ombrix::Corvel::UI
