/*
 * Runs a short tour of the settings popup as an opening strategy, not one tied to a phase. The
 * first step only starts the clock and pauses; later steps each try one tap and move on when it
 * lands. Both time limits count from that first step, and running out of time ends in the same
 * Done stage as a finished tour.
 */
#include "Scripts/Autoplay/SettingsStrategy.h"

#include "Scripts/Autoplay/AutoplayContext.h"
#include "Scripts/Autoplay/AutoplayStrategies.h"

namespace {

[[maybe_unused]] const bool kSettingsStrategyRegistered = AutoplayStrategies::RegisterOpening([] { return std::make_unique<SettingsStrategy>(); });

}  // namespace

void SettingsStrategy::Step(AutoplayContext& context) {
    if (started_ < 0.0) {
        started_ = context.Now();
        context.Finger().Wait(context.Random().Range(0.4f, 0.8f));  // a look at the street first
        return;
    }
    // A person pauses between taps.
    const float pause = context.Random().Range(0.3f, 0.6f);
    switch (step_) {
        case Stage::OpenGear:
            if (context.TapUI(kGear)) {
                step_ = Stage::FirstMusic;
                context.Finger().Wait(pause);
            } else if (context.Now() - started_ > kGiveUpAfter) {
                step_ = Stage::Done;  // no HUD here
            }
            return;
        // One case serves both taps: the first leads to the second, the second to closing. Their
        // limit is 15 seconds from the start, not per tap.
        case Stage::FirstMusic:
        case Stage::SecondMusic:
            if (context.TapUI(kMusic)) {
                step_ = step_ == Stage::FirstMusic ? Stage::SecondMusic : Stage::Close;
                context.Finger().Wait(pause);
            } else if (context.Now() - started_ > 3.0 * kGiveUpAfter) {
                step_ = Stage::Done;
            }
            return;
        case Stage::Close:
            // The corner: the panel covers the middle of the background.
            if (context.TapUI(kBackground, {0.08f, 0.05f}) || context.Now() - started_ > 3.0 * kGiveUpAfter) step_ = Stage::Done;
            return;
        case Stage::Done:
            return;
    }
}
