/*
 * Plays the decoration phase as a series of short decisions, each made only when the finger has
 * finished its queue, so every step sees the outcome of the gestures before it. A step tries
 * confirming first, then the one-off erase, then judges the last drag, drags over the current
 * item's ghosts, picks another item, and finally changes tab. The current item and the set of
 * spent items link these steps: an item moves into the set when its ghosts run out, cannot be
 * reached or keep being missed, and picking skips the set.
 */
#include "Scripts/Autoplay/DecorationStrategy.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Corvel/Levels/ILevelController.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Autoplay/AutoplayContext.h"
#include "Scripts/Autoplay/AutoplayStrategies.h"
#include "Scripts/Decoration/DecorationAsset.h"
#include "Scripts/Decoration/DecorationTool.h"
#include "Scripts/Decoration/DecorationsController.h"
#include "Scripts/Selectors/DecorationScreen.h"

namespace {

[[maybe_unused]] const bool kDecorationStrategyRegistered =
    AutoplayStrategies::RegisterForPhase("DecorationPhase", [] { return std::make_unique<DecorationStrategy>(); });

bool OnScreen(AutoplayContext& context, glm::vec2 p) {
    const glm::vec2 screen = context.Runtime().GetService<Engine::Input>().GetScreenSize();
    return p.x > 20.0f && p.x < screen.x - 20.0f && p.y > 20.0f && p.y < screen.y - 20.0f;
}

// With no event system there is nothing to cover the point, so it counts as free.
bool FreeOfUI(glm::vec2 p) {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    return events == nullptr || events->Pick(p) == nullptr;
}

// The centre of a strip button on screen, when its strip and the tabs stand still and the button is
// in view on a live canvas.
bool ButtonOnScreen(AutoplayContext& context, const SelectorButton* button, const DecorationSelector& selector, const DecorationTabs& tabs,
                    glm::vec2& at) {
    const Engine::Canvas* canvas = button != nullptr ? button->GetSceneObject()->GetComponentInParent<Engine::Canvas>() : nullptr;
    return canvas != nullptr && canvas->IsEnabled() &&
           context.StripButtonAt(button->GetSceneObject(), {{selector.GetSceneObject(), selector.SelectorInitialYPosition()},
                                                            {tabs.GetSceneObject(), tabs.SelectorInitialYPosition()}},
                                 at);
}

std::vector<DecorationAsset*> ActiveGhosts(const DecorationTool& tool) {
    std::vector<DecorationAsset*> out;
    const DecorationsController* controller = tool.GetDecorationsController();
    if (controller == nullptr) return out;
    for (DecorationAsset* g : controller->GetPlaceholders()) {
        if (g->GetSceneObject()->IsActiveInHierarchy()) out.push_back(g);
    }
    return out;
}

}  // namespace

// Also used for a placed decoration that is to be erased. Points are rounded before they are
// tested, so the pixel checked is the one the finger touches. Sorting by x, then y, makes the
// order independent of the order of the input.
std::vector<glm::vec2> DecorationStrategy::GhostPoints(AutoplayContext& context, const std::vector<DecorationAsset*>& ghosts) {
    std::vector<glm::vec2> points;
    const Engine::Camera* camera = Engine::Camera::GetMain();
    if (camera == nullptr) return points;
    for (const DecorationAsset* g : ghosts) {
        const glm::vec3 s = camera->WorldToScreenPoint(g->GetBounds().center);
        const glm::vec2 p(std::round(s.x), std::round(s.y));
        if (s.z > 0.0f && OnScreen(context, p) && FreeOfUI(p)) points.push_back(p);
    }
    std::sort(points.begin(), points.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    return points;
}

// True means a gesture or a wait has been queued and the step is over; false means this tab has no
// unlocked, unspent item with a button, which lets Step try the other tab.
bool DecorationStrategy::PickDecoration(AutoplayContext& context, DecorationTabs& tabs) {
    DecorationSelector* selector = tabs.IsPoolShowing() ? tabs.PoolSelector.Get() : tabs.YardSelector.Get();
    if (selector == nullptr) return false;
    AutoplayFinger& finger = context.Finger();
    bool anyUnspent = false;
    for (const auto& data : selector->AvailableData()) {
        const SelectorButton* button = selector->ButtonFor(data);
        if (button == nullptr || !button->IsUnlocked() || spent_.count(data.Item.get()) != 0) continue;
        // Set before the on-screen test, so an item whose button is not yet reachable leads to a
        // wait instead of a tab change.
        anyUnspent = true;
        glm::vec2 at;
        if (!ButtonOnScreen(context, button, *selector, tabs, at)) continue;
        finger.TapAt({std::round(at.x), std::round(at.y)});
        // The camera eases onto the new ghosts before the finger goes there.
        finger.Wait(context.Random().Range(1.4f, 1.8f));
        // Recorded as soon as the tap is queued; Step does not look at it again until the tap and
        // the wait have played.
        current_ = data.Item.get();
        misses_ = 0;
        dragged_ = false;
        return true;
    }
    if (anyUnspent) {
        finger.Wait(0.3f);  // the strip is still coming in
        return true;
    }
    return false;
}

void DecorationStrategy::Step(AutoplayContext& context) {
    AutoplayFinger& finger = context.Finger();
    if (!finger.IsIdle() || confirmed_) return;
    Ombrix::Kerno::BB::Blackboard* bb = context.LevelBoard();
    DecorationScreen* screen = bb != nullptr ? bb->Get<DecorationScreen>() : nullptr;
    DecorationTabs* tabs = screen != nullptr ? screen->DecorationTabs.Get() : nullptr;
    const DecorationTool* tool = bb != nullptr ? bb->Get<DecorationTool>() : nullptr;
    if (tabs == nullptr || tool == nullptr) return;
    if (!started_) {
        started_ = true;
        // Drawn once per strategy object, from the seeded generator, so the same seed and the same
        // sequence of draws give the same count.
        eraseAfter_ = context.Random().Range(2, 6);
    }

    if (context.CanTapUI(kConfirm)) {
        // Queued ahead of the tap, so the finger pauses before it sets off for the button.
        finger.Wait(context.Random().Range(0.3f, 0.7f));
        context.TapUI(kConfirm);
        confirmed_ = true;
        return;
    }

    const std::vector<DecorationAsset*> placed = tool->GetPlacedDecorations();
    if (!erased_ && static_cast<int>(placed.size()) >= eraseAfter_) {
        // Erasing takes two visits: this one taps the button, and a later step that finds erase
        // mode on goes on to touch the decoration.
        if (!tool->IsEraseMode()) {
            if (context.TapUI(kErase)) finger.Wait(context.Random().Range(0.5f, 0.9f));
            else finger.Wait(0.2f);
            return;
        }
        const std::vector<glm::vec2> points = GhostPoints(context, {placed.back()});
        // Set even when the decoration has no reachable point, so the erase is not attempted again
        // and the step carries on below.
        erased_ = true;
        if (!points.empty()) {
            finger.TapAt(points.front());
            finger.Wait(context.Random().Range(0.4f, 0.8f));
            // The strip was deselected: the same item is picked again.
            spent_.erase(current_);
            current_ = nullptr;
            return;
        }
    }

    // A drag that placed nothing counts as a miss; three and the item is done with.
    if (dragged_) {
        dragged_ = false;
        // Misses add up over all drags of one item and return to zero only when an item is picked.
        // If 4 were placed before the drag and 4 are placed now, that is one miss; with 5 placed
        // the counter stays as it is.
        if (placed.size() == placedBeforeDrag_ && ++misses_ >= 3 && current_ != nullptr) {
            spent_.insert(current_);
            current_ = nullptr;
        }
    }

    const std::vector<DecorationAsset*> ghosts = tool->IsEraseMode() ? std::vector<DecorationAsset*>{} : ActiveGhosts(*tool);
    if (current_ != nullptr && !ghosts.empty()) {
        const std::vector<glm::vec2> points = GhostPoints(context, ghosts);
        // Ghosts exist but none can be touched, so the item is given up at once; no wait is
        // queued, and the next step can pick another.
        if (points.empty()) {
            spent_.insert(current_);
            current_ = nullptr;
            return;
        }
        std::vector<glm::vec2> path;
        // Through every ghost, with points between so a fast frame does not skip one.
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Ghosts at (100, 50) and (300, 90) get (200, 70) between them.
            if (i > 0) path.push_back((points[i - 1] + points[i]) * 0.5f);
            path.push_back(points[i]);
        }
        // A one-point drag would be a press and a release with no move, so a second point two
        // pixels away adds one.
        if (path.size() == 1) path.push_back(path.front() + glm::vec2(2.0f, 0.0f));
        placedBeforeDrag_ = placed.size();
        dragged_ = true;
        finger.Drag(path);
        finger.Wait(context.Random().Range(0.2f, 0.4f));
        return;
    }
    // The item has no active ghosts left, or erase mode hides them from this step, so picking must
    // pass over it.
    if (current_ != nullptr) {
        spent_.insert(current_);
        current_ = nullptr;
    }
    if (PickDecoration(context, *tabs)) return;
    // Nothing left on this tab: the other one.
    if (tabSwitches_ < 6 && context.TapUI(tabs->IsPoolShowing() ? kYardTab : kPoolTab)) {
        // Counted only when the tap was queued. After six changes the strategy stays on its tab,
        // which keeps it from switching back and forth for ever.
        ++tabSwitches_;
        finger.Wait(context.Random().Range(0.6f, 1.0f));
        return;
    }
    // Spaces out the retries; without it the whole search would run again on the next frame.
    finger.Wait(0.5f);
}
