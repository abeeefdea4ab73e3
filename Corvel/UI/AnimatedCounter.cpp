/*
 * Counts a number up or down in a text while shaking the text's scale. The short Count() takes
 * duration and easing from the settings and hands over to the long one, which shows the start
 * value, runs both tweens in one sequence and waits for its end. Show() is the one place that
 * writes the text.
 */
#include "Corvel/UI/AnimatedCounter.h"

#include <cmath>
#include <memory>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/CompositeFormat.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenAwaitables.h"
#include "Engine/Tween/TweenManager.h"

namespace Ombrix::Corvel::UI {

void AnimatedCounter::OnCreate() {
    // Only reported: Show() and Count() check Text themselves and do nothing without it.
    if (!Text) Engine::Log::Error("AnimatedCounter: field 'Text' is not set; the counter shows nothing", this);
}

void AnimatedCounter::Show(const std::string& format, long long value) {
    if (Engine::Text* text = Text.Get()) text->text = Engine::CompositeFormat::Format(format, value);
}

void AnimatedCounter::ResetCounter(const std::string& format) { Show(format, 0); }

// The format is taken by value, so the routine owns it while suspended; a reference could dangle
// by then.
Engine::Routine AnimatedCounter::Count(int from, int to, std::string format) {
    const AnimatedCounterSettings* settings = Settings();
    co_await Count(from, to, settings->Duration(), settings->Ease(), std::move(format));
}

Engine::Routine AnimatedCounter::Count(int from, int to, float duration, Engine::Ease ease, std::string format) {
    Engine::Text* text = Text.Get();
    if (text == nullptr) co_return;
    Engine::Transform* transform = text->GetTransform();
    const glm::vec3 scale = transform->GetLocalScale();
    Show(format, from);
    Engine::Ref<AnimatedCounter> self(this);
    // Shared by the tween's getter and setter, so the running value lives as long as they do, even
    // if the routine is dropped.
    auto value = std::make_shared<float>(static_cast<float>(from));
    Engine::Tween count = Engine::TweenManager::Get()
                              .To<float>(
                                  Engine::Ref<Engine::Object>(this), [value] { return *value; },
                                  [self, value, format](float v) {
                                      *value = v;
                                      // Halves go to the even neighbour (the default rounding mode).
                                      if (AnimatedCounter* c = self.Get()) c->Show(format, std::llrint(v));
                                  },
                                  static_cast<float>(to), duration)
                              .SetEase(ease)
                              .SetSnapping(true);
    Engine::Ref<Engine::Transform> target(transform);
    // Puts back the scale read before the shake, on completion and on kill alike, so a shake cut
    // short does not leave the text at an odd size.
    const auto reset = [target, scale] {
        if (Engine::Transform* t = target.Get()) t->SetLocalScale(scale);
    };
    Engine::Tween shake = Engine::TransformTweens::ShakeScale(*transform, duration, 0.2f, 10, 0.0f, true).OnComplete(reset).OnKill(reset);
    Engine::Sequence sequence = Engine::TweenManager::Get().CreateSequence();
    // Join starts the shake together with the count; both last `duration`.
    sequence.Append(count).Join(shake);
    co_await Engine::WaitForKill(sequence);
}

}  // namespace Ombrix::Corvel::UI

using Ombrix::Corvel::UI::AnimatedCounter;

ENGINE_CONTENT_TYPE(AnimatedCounter) {
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<Ombrix::Corvel::UI::AnimatedCounterSettings>>().Field("Text", &AnimatedCounter::Text);
}
