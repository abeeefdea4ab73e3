#include "Scripts/Autoplay/EdgeMakingStrategy.h"

#include <cmath>
#include <memory>
#include <vector>

#include "Corvel/Levels/ILevelController.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Autoplay/AutoplayContext.h"
#include "Scripts/Autoplay/AutoplayStrategies.h"
#include "Scripts/Selectors/EdgeMakingScreen.h"

namespace {

[[maybe_unused]] const bool kEdgeMakingStrategyRegistered =
    AutoplayStrategies::RegisterForPhase("EdgeMakingPhase", [] { return std::make_unique<EdgeMakingStrategy>(); });

// The centre of a strip button on screen, when the strip is in place and the button in view.
bool ButtonOnScreen(AutoplayContext& context, const SelectorButton* button, const EdgeMakingSelector& selector, glm::vec2& at) {
    return button != nullptr && context.StripButtonAt(button->GetSceneObject(), {{selector.GetSceneObject(), selector.SelectorInitialYPosition()}}, at);
}

}  // namespace

void EdgeMakingStrategy::Step(AutoplayContext& context) {
    AutoplayFinger& finger = context.Finger();
    if (!finger.IsIdle() || confirmed_) return;
    auto* controller = context.Controller();
    Ombrix::Kerno::BB::Blackboard* bb = controller != nullptr ? &controller->GetLevelBlackboard() : nullptr;
    const EdgeMakingScreen* screen = bb != nullptr ? bb->Get<EdgeMakingScreen>() : nullptr;
    const EdgeMakingSelector* selector = screen != nullptr ? screen->EdgeMakingSelector.Get() : nullptr;
    if (selector == nullptr) return;
    if (wantedPicks_ == 0) wantedPicks_ = context.Random().Range(0.0f, 1.0f) < 0.4f ? 2 : 1;

    if (picks_ < wantedPicks_) {
        // The owned styles in view; the second pick prefers another one than the first.
        std::vector<glm::vec2> owned;
        for (const auto& data : selector->AvailableData()) {
            const SelectorButton* button = selector->ButtonFor(data);
            glm::vec2 at;
            if (button != nullptr && button->IsUnlocked() && ButtonOnScreen(context, button, *selector, at)) owned.push_back(at);
        }
        if (owned.empty()) return;  // the strip is not in yet
        const glm::vec2 at = owned[static_cast<std::size_t>(picks_) % owned.size()];
        finger.TapAt({std::round(at.x), std::round(at.y)});
        // A second look comes while the stones still fall.
        finger.Wait(context.Random().Range(0.3f, 0.7f));
        ++picks_;
        return;
    }
    if (context.CanTapUI(kConfirm)) {
        finger.Wait(context.Random().Range(0.3f, 0.8f));
        context.TapUI(kConfirm);
        confirmed_ = true;
    }
}
