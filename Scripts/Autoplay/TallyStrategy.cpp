#include "Scripts/Autoplay/TallyStrategy.h"

#include "Scripts/Autoplay/AutoplayContext.h"
#include "Scripts/Autoplay/AutoplayStrategies.h"

namespace {

[[maybe_unused]] const bool kTallyStrategyRegistered =
    AutoplayStrategies::RegisterForPhase("TallyPhase", [] { return std::make_unique<TallyStrategy>(); });

}  // namespace

void TallyStrategy::Step(AutoplayContext& context) {
    // Claim is tapped once: a second tap would do nothing but is no way to play.
    if (tapped_ || !context.CanTapUI(kClaim)) return;
    if (!looked_) {
        looked_ = true;
        context.Finger().Wait(context.Random().Range(0.2f, 0.5f));
        return;
    }
    tapped_ = context.TapUI(kClaim);
}
