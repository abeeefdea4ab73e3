/*
 * Plays the street map as a chain of stages, advancing at most one stage per step and only when a
 * tap lands, a condition holds or the wait runs out. The first look decides between the shop tour
 * and going straight to the start button. Within the tour, TapLockedItem serves both the purchase
 * and the tap on an item that is too dear, and the item it remembers from the purchase is what the
 * reveal stage waits for.
 */
#include "Scripts/Autoplay/SagaStrategy.h"

#include <climits>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Autoplay/AutoplayContext.h"
#include "Scripts/Autoplay/AutoplayStrategies.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/Shop/LidoroShopSceneController.h"
#include "Scripts/Shop/ShopItemButton.h"
#include "Scripts/Shop/ShopTabPanel.h"

namespace {

[[maybe_unused]] const bool kSagaStrategyRegistered = AutoplayStrategies::RegisterForPhase("SagaPhase", [] { return std::make_unique<SagaStrategy>(); });

// A shop tab that is not there or never opens must not hold the level back for ever.
constexpr double kGiveUpAfter = 20.0;

}  // namespace

// Goes through the shown tab's buttons and keeps the best match, then taps it. With 100 money and
// locked, tappable items at 50, 80, 150 and 300, it picks 50 when affordable is true and 300 when
// it is false; on equal prices the earlier button stays.
bool SagaStrategy::TapLockedItem(AutoplayContext& context, bool affordable) {
    const LidoroInventory* inventory = LidoroInventory::Instance();
    const ShopTabPanel* panel = context.Runtime().GetScenes().FindFirst<ShopTabPanel>();
    if (inventory == nullptr || panel == nullptr) return false;
    const int money = inventory->GetCurrentMoney();
    Engine::SceneObject* pick = nullptr;
    const ShopItem* picked = nullptr;
    for (const auto& [ref, item] : panel->GetItemButtons()) {
        ShopItemButton* button = ref.Get();
        if (button == nullptr || inventory->IsUnlocked(item.GetInventoryItem())) continue;
        if ((item.GetPrice() <= money) != affordable || !context.CanTapUI(button->GetSceneObject())) continue;
        const bool better = picked == nullptr || (affordable ? item.GetPrice() < picked->GetPrice() : item.GetPrice() > picked->GetPrice());
        if (better) {
            pick = button->GetSceneObject();
            picked = &item;
        }
    }
    if (pick == nullptr || !context.TapUI(pick)) return false;
    // Remembered only for a purchase, since the reveal stage checks that this very item has become
    // unlocked.
    if (affordable) bought_ = picked->GetInventoryItem();
    return true;
}

void SagaStrategy::Step(AutoplayContext& context) {
    if (waitingSince_ < 0.0) waitingSince_ = context.Now();
    // Looking for the request and the final tap ignore this limit: they wait for as long as it
    // takes.
    const bool late = context.Now() - waitingSince_ > kGiveUpAfter;
    const float pause = context.Random().Range(0.3f, 0.6f);
    switch (stage_) {
        case Stage::Look:
            // The request is up once Tap to start can be pressed.
            if (!context.CanTapUI(kTapToStart)) return;
            // The order of the two checks matters: FirstTime is asked only once the shop button
            // can be tapped, so a map without the shop does not use up the tour.
            stage_ = context.CanTapUI(kShopButton) && context.FirstTime(kShopTour) ? Stage::OpenShop : Stage::Start;
            waitingSince_ = context.Now();
            context.Finger().Wait(pause);
            return;
        case Stage::OpenShop:
            if (context.TapUI(kShopButton)) {
                stage_ = Stage::Buy;
                waitingSince_ = context.Now();
            } else if (late) {
                stage_ = Stage::Start;
            }
            return;
        case Stage::Buy:
            if (TapLockedItem(context, true)) {
                stage_ = Stage::Reveal;
                waitingSince_ = context.Now();
            } else if (late) {
                // The wait is not restarted here, so the next stage is late from its first step
                // and gets a single try before it moves on as well.
                stage_ = Stage::TapLocked;
            }
            return;
        case Stage::Reveal: {
            // Bought, zoomed onto and shown, and the shop back on screen.
            const LidoroInventory* inventory = LidoroInventory::Instance();
            const auto* scene = context.Runtime().GetScenes().FindFirst<LidoroShopSceneController>();
            const bool unlocked = inventory != nullptr && bought_ != nullptr && inventory->IsUnlocked(bought_);
            const bool revealing = scene != nullptr && scene->GetReveal().IsActive();
            if ((unlocked && !revealing && context.CanTapUI(kClose)) || late) {
                stage_ = Stage::TapLocked;
                waitingSince_ = context.Now();
                context.Finger().Wait(pause);
            }
            return;
        }
        case Stage::TapLocked:
            if (TapLockedItem(context, false)) {
                stage_ = Stage::CloseShop;
                waitingSince_ = context.Now();
                context.Finger().Wait(1.0f);  // reads the message
            } else if (late) {
                stage_ = Stage::CloseShop;
            }
            return;
        case Stage::CloseShop:
            // The tap comes first in the condition, so closing is tried even when the time is up.
            if (context.TapUI(kClose) || late) {
                stage_ = Stage::Start;
                waitingSince_ = context.Now();
                context.Finger().Wait(pause);
            }
            return;
        case Stage::Start:
            // A tap that does not land leaves the stage as it is, and the next step tries again.
            if (context.TapUI(kTapToStart)) stage_ = Stage::Done;
            return;
        case Stage::Done:
            return;
    }
}
