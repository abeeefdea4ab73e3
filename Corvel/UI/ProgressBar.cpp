/*
 * Drives a fill image and the holder that shows or hides it. The fill can be set at once, handed
 * out as a tween, or run as a routine that adds easing and a haptic and ends with the tween.
 * Missing references turn the calls that need them into no-ops.
 */
#include "Corvel/UI/ProgressBar.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/TweenAwaitables.h"

namespace Ombrix::Corvel::UI {
namespace {

// Stops the haptic when the routine's frame goes, also when the routine is stopped early.
struct HapticStopper {
    Kerno::Haptics::Haptic haptic;
    ~HapticStopper() { haptic.Stop(); }
};

}  // namespace

void ProgressBar::OnCreate() {
    if (!ProgressFill) Engine::Log::Error("ProgressBar: field 'ProgressFill' is not set; the bar stays inert", this);
    if (!ProgressHolder) Engine::Log::Error("ProgressBar: field 'ProgressHolder' is not set; the bar cannot show", this);
    // Starts empty, whatever fill amount the image was saved with.
    Fill(0.0f);
}

void ProgressBar::Show() {
    if (Engine::SceneObject* holder = ProgressHolder.Get()) holder->SetActive(true);
}

void ProgressBar::Hide() {
    if (Engine::SceneObject* holder = ProgressHolder.Get()) holder->SetActive(false);
}

void ProgressBar::Fill(float fillPercent) {
    if (Engine::Image* fill = ProgressFill.Get()) fill->SetFillAmount(fillPercent);
}

float ProgressBar::GetCurrentFill() const {
    const Engine::Image* fill = ProgressFill.Get();
    return fill ? fill->GetFillAmount() : 0.0f;
}

// The bare tween, without the haptic or the ease from the settings; empty when there is no fill
// image.
Engine::Tween ProgressBar::AnimateFill(float fillPercent) {
    Engine::Image* fill = ProgressFill.Get();
    if (fill == nullptr) return {};
    return Engine::PropertyTweens::FillAmount(*fill, fillPercent, Settings()->AnimatedFillDuration());
}

// Not a coroutine itself: the duration is read at the call and handed to the overload.
Engine::Routine ProgressBar::AnimateFillCoroutine(float fillPercent) {
    return AnimateFillCoroutine(fillPercent, Settings()->AnimatedFillDuration());
}

Engine::Routine ProgressBar::AnimateFillCoroutine(float fillPercent, float animatedFillDuration) {
    Engine::Image* fill = ProgressFill.Get();
    // Leaves before the haptic starts, so a bar without an image does not buzz.
    if (fill == nullptr) co_return;
    const ProgressBarSettings* settings = Settings();
    settings->AnimationHaptic().Play();
    // Lives in the coroutine frame, so its destructor runs both at the normal end and when the
    // frame is destroyed during the wait below.
    HapticStopper stopper{settings->AnimationHaptic()};
    Engine::Tween tween = Engine::PropertyTweens::FillAmount(*fill, fillPercent, animatedFillDuration);
    tween.SetEase(settings->Ease());
    co_await Engine::WaitForCompletion(tween);
}

}  // namespace Ombrix::Corvel::UI

using Ombrix::Corvel::UI::ProgressBar;

// Show and Hide are registered by name next to the two references.
ENGINE_CONTENT_TYPE(ProgressBar) {
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<Ombrix::Corvel::UI::ProgressBarSettings>>()
        .Field("ProgressHolder", &ProgressBar::ProgressHolder)
        .Field("ProgressFill", &ProgressBar::ProgressFill)
        .Method("Show", &ProgressBar::Show)
        .Method("Hide", &ProgressBar::Hide);
}
