#pragma once
#include "Corvel/UI/AnimatedCounter.h"
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"

// Shows the player's money: the first display after enabling jumps to the amount, later changes
// count up or down when AnimateChanges is set.
class MoneyHolder : public Engine::Component {
public:
    Engine::Ref<Engine::Text> MoneyText;
    Engine::Ref<Ombrix::Corvel::UI::AnimatedCounter> MoneyTextAnimator;
    bool AnimateChanges = false;
    int lastMoney = -1;

    // The argument is the change; the amount shown is read from the inventory.
    void UpdateMoney(int newMoneyAmount);

protected:
    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }
    void OnStart() override;

private:
    void Subscribe();
    void Unsubscribe();

    Engine::ListenerId listener_{};
    bool subscribed_ = false;
};
