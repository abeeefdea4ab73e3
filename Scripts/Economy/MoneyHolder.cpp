/*
 * Keeps a money label in step with the inventory while the component is enabled. Subscribe
 * attaches a listener and refreshes at once; UpdateMoney reads the current total and either counts
 * to it or writes it directly. lastMoney holds the amount last sent to the display, with -1
 * meaning none yet.
 */
#include "Scripts/Economy/MoneyHolder.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/CompositeFormat.h"
#include "Scripts/LidoroInventory.h"

ENGINE_CONTENT_TYPE(MoneyHolder) {
    type.Base<Engine::Component>()
        .Field("MoneyText", &MoneyHolder::MoneyText)
        .Field("MoneyTextAnimator", &MoneyHolder::MoneyTextAnimator)
        .Field("AnimateChanges", &MoneyHolder::AnimateChanges)
        .Field("lastMoney", &MoneyHolder::lastMoney)
        .Method("UpdateMoney", &MoneyHolder::UpdateMoney);
}

// The inventory may come after this display was enabled: try again when it starts.
void MoneyHolder::OnStart() {
    if (lastMoney == -1) Subscribe();
}

void MoneyHolder::Subscribe() {
    LidoroInventory* inventory = LidoroInventory::Instance();
    if (inventory == nullptr) return;
    // The flag keeps a second Subscribe from attaching twice; the refresh below still runs.
    if (!subscribed_) {
        listener_ = inventory->OnMoneyChanged.AddListener([this](int change) { UpdateMoney(change); }, this);
        subscribed_ = true;
    }
    UpdateMoney(0);
}

void MoneyHolder::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (LidoroInventory* inventory = LidoroInventory::Instance()) inventory->OnMoneyChanged.RemoveListener(listener_);
}

void MoneyHolder::UpdateMoney(int) {
    const LidoroInventory* inventory = LidoroInventory::Instance();
    if (inventory == nullptr) return;
    const int to = inventory->GetCurrentMoney();
    if (to == lastMoney) return;
    Ombrix::Corvel::UI::AnimatedCounter* counter = MoneyTextAnimator.Get();
    // At -1 there is no earlier amount to count from, so the label is written directly, as it is
    // without a counter.
    if (lastMoney != -1 && AnimateChanges && counter != nullptr) {
        counter->StartRoutine(counter->Count(lastMoney, to, "{0}"));
    } else if (Engine::Text* label = MoneyText.Get()) {
        label->text = Engine::CompositeFormat::Format("{0}", to);
    }
    lastMoney = to;
}
