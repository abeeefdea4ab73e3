/*
 * Checks that a money display follows the inventory, either counting towards a new amount or
 * jumping to it, and that the debug button cannot overflow the balance. The fixture builds the
 * display by hand from a text, a counter and a holder, and steps time at 0.05 s a frame. Tests
 * differ in whether the inventory or the display is created first, because the display must cope
 * with both orders.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Corvel/UI/AnimatedCounter.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Scripts/Economy/DebugMoney.h"
#include "Scripts/Economy/MoneyHolder.h"
#include "Scripts/LidoroInventory.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

class MoneyHolderTest : public TestSupport::RuntimeFixture {
protected:
    MoneyHolderTest() : RuntimeFixture(0.05) {}

    MoneyHolder* Holder(bool animate) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Money");
        // Inactive while it is put together, so the holder first becomes active with its text,
        // counter and animation flag already set.
        o->SetActive(false);
        auto* text = Engine::SceneObject::Create("Amount", o)->AddComponent<Engine::Text>();
        auto* counter = text->GetSceneObject()->AddComponent<Ombrix::Corvel::UI::AnimatedCounter>();
        counter->Text = Engine::Ref<Engine::Text>(text);
        auto* holder = o->AddComponent<MoneyHolder>();
        holder->MoneyText = Engine::Ref<Engine::Text>(text);
        holder->MoneyTextAnimator = Engine::Ref<Ombrix::Corvel::UI::AnimatedCounter>(counter);
        holder->AnimateChanges = animate;
        o->SetActive(true);
        return holder;
    }
    LidoroInventory* Inventory() { return Engine::SceneObject::Create("Inventory")->AddComponent<LidoroInventory>(); }

    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
};

TEST_F(MoneyHolderTest, JumpsToTheAmountFirstThenCountsChanges) {
    LidoroInventory* inventory = Inventory();
    inventory->UpdateMoney(40);
    MoneyHolder* holder = Holder(true);
    EXPECT_EQ(holder->MoneyText.Get()->text, "40");
    inventory->UpdateMoney(250);
    // UpdateMoney adds to the balance: 40 + 250 = 290. The holder records the new amount at once,
    // even though the text is still catching up.
    EXPECT_EQ(holder->lastMoney, 290);
    Step(2);
    EXPECT_NE(holder->MoneyText.Get()->text, "290");  // still counting
    // 42 frames in all, or 2.1 seconds, by which time the count must have arrived.
    Step(40);
    EXPECT_EQ(holder->MoneyText.Get()->text, "290");
}

TEST_F(MoneyHolderTest, WithoutAnimationChangesJumpAndADisplayBeforeTheInventoryWaitsForItsStart) {
    MoneyHolder* holder = Holder(false);
    // With no inventory yet the holder keeps -1, which differs from a real balance of 0, so the
    // first 0 is still written to the text.
    EXPECT_EQ(holder->lastMoney, -1);
    EXPECT_EQ(holder->MoneyText.Get()->text, "");
    LidoroInventory* inventory = Inventory();
    Step();
    EXPECT_EQ(holder->MoneyText.Get()->text, "0");
    inventory->UpdateMoney(7);
    EXPECT_EQ(holder->MoneyText.Get()->text, "7");
    // Disabled, it no longer listens; enabled again with the same money, nothing is rewritten.
    holder->GetSceneObject()->SetActive(false);
    // The balance is now 10, but the disabled display keeps showing 7 until it is enabled again
    // and reads the current amount.
    inventory->UpdateMoney(3);
    EXPECT_EQ(holder->MoneyText.Get()->text, "7");
    holder->GetSceneObject()->SetActive(true);
    EXPECT_EQ(holder->MoneyText.Get()->text, "10");
}

TEST_F(MoneyHolderTest, MoneyButtonsSaturateAtTheIntRange) {
    LidoroInventory* inventory = Inventory();
    auto* button = Engine::SceneObject::Create("DebugMoney")->AddComponent<DebugMoney>();
    // One press gives 1073741833, so two would make 2147483666, which is 19 above INT_MAX. The
    // second press therefore reaches the limit and the third must stay there.
    button->moneyValue = INT_MAX / 2 + 10;
    button->GiefMoney();
    button->GiefMoney();
    button->GiefMoney();
    EXPECT_EQ(inventory->GetCurrentMoney(), INT_MAX);
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 1u);
}

}  // namespace
