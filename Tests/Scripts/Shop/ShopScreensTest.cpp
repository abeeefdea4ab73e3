/*
 * Checks the shop from settings file to purchase: panels list a category's items by price, and
 * pressing an item button buys it, refuses it or marks it as seen. The fixture writes items and
 * settings, Inventory sets the money, and Panel builds an active tab whose buttons the tests
 * press. Inventory is called before Panel in each test that uses a panel. Results are read from
 * the buttons, the inventory's events, the log and the stored strings. The last test covers
 * showing the screen and the button that stands in for a tab.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Storage/StorageService.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Kerno/UI/AutoDisposeMessage.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/Shop/ShopScreen.h"
#include "Scripts/Shop/ShopSettings.h"
#include "Scripts/Shop/ShopTabButton.h"
#include "Scripts/Shop/ShopTabPanel.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Kerno/UI/UiFixture.h"

namespace {

using testing::ElementsAre;

// The numbers in ShopItemButton refer to Ids elsewhere in this template, some on components (10,
// 11, 12) and some on whole objects (2, 3, 4). The price text sits under the Price object, so
// hiding that object hides the text too.
constexpr const char* kShopButtonTemplate = R"({"Class": "Template", "Root": {"Name": "Item", "Components": [
    {"Class": "RectTransform"}, {"Class": "Button", "Id": 10}, {"Class": "Image", "Id": 11},
    {"Class": "ShopItemButton", "button": 10, "propImage": 11, "lockObject": 2, "priceObject": 3, "collectedObject": 4, "priceText": 12}],
    "Children": [
    {"Name": "Lock", "Id": 2}, {"Name": "Price", "Id": 3, "Children": [{"Name": "Text", "Components": [{"Class": "RectTransform"}, {"Class": "Text", "Id": 12}]}]},
    {"Name": "Collected", "Id": 4}]}})";

class ShopScreensTest : public KernoTests::UiFixture {
protected:
    ShopScreensTest() {
        content.Write("Resources/UI/ShopItem.json", kShopButtonTemplate);
        for (const char* id : {"Slide", "Lamp", "Tree", "Gnome", "Flag"}) {
            content.Write(std::string("Resources/Items/") + id + ".json",
                          std::string(R"({"Class": "DisplayableInventoryItem", "UniqueId": ")") + id + "\"}");
        }
        // Pool is listed out of price order and has a tie at 100 between Lamp and Gnome, which the
        // sorting test depends on. There is no Yard category, which the missing category test
        // depends on.
        WriteSettings(R"([
            {"categoryType": "Pool", "itemButtonTemplate": "UI/ShopItem", "items": [
                {"item": "Items/Slide", "price": 300}, {"item": "Items/Lamp", "price": 100}, {"item": "Items/Tree", "price": 200},
                {"item": "Items/Gnome", "price": 100}]},
            {"categoryType": "Props", "itemButtonTemplate": "UI/ShopItem", "items": [{"item": "Items/Flag", "price": 50}]}])");
        canvas = MakeCanvas("Shop");
    }

    // The root is set again after each write, so a second call replaces the settings for panels
    // built afterwards. Call it before Panel, not after.
    void WriteSettings(const std::string& inventory) {
        content.Write("Resources/ShopSettings.json", R"({"Class": "ShopSettings", "inventory": )" + inventory + "}");
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
    }
    LidoroInventory* Inventory(int money) {
        LidoroInventory* inventory = LidoroInventory::AddInventoryOnSceneIfMissing();
        // UpdateMoney takes a change and not a total, so the difference is passed: going from 500
        // to 10 would pass -490. This gives the wanted amount whatever the inventory started with.
        inventory->UpdateMoney(money - inventory->GetCurrentMoney());
        return inventory;
    }
    // Category and holder are set while the object is inactive, because the panel fills itself
    // once active. The step lets that finish, so callers can use the buttons straight away. The
    // holder is the panel's own rectangle, which makes the item buttons its direct children.
    ShopTabPanel* Panel(ShopCategoryType type) {
        Engine::SceneObject* o = MakeElement(canvas->GetSceneObject(), "Panel");
        o->SetActive(false);
        auto* panel = o->AddComponent<ShopTabPanel>();
        panel->category = type;
        panel->contentHolder = o->GetComponent<Engine::RectTransform>();
        o->SetActive(true);
        Step();
        return panel;
    }
    // Takes the price from the button's text and not from the settings, so the check covers what
    // the player would read as well as the order.
    static std::vector<std::string> Ids(const ShopTabPanel& panel) {
        std::vector<std::string> ids;
        for (const auto& [button, item] : panel.GetItemButtons()) ids.push_back(item.item->UniqueId + ":" + button->priceText->text);
        return ids;
    }
    // True only when the collected mark is on and both the lock and the price are off; a button
    // showing a mix of states does not pass.
    static bool Collected(const ShopItemButton& b) {
        return b.collectedObject->IsActiveSelf() && !b.lockObject->IsActiveSelf() && !b.priceObject->IsActiveSelf();
    }

    ContentTests::TempContent content;
    Engine::Canvas* canvas = nullptr;
};

TEST_F(ShopScreensTest, PanelListsItemsCheapestFirstKeepingTiesInOrderAndLogsIt) {
    Inventory(0);
    ShopTabPanel* panel = Panel(ShopCategoryType::Pool);
    // Lamp and Gnome both cost 100 and keep their order from the settings file, so the sort has to
    // be stable.
    EXPECT_THAT(Ids(*panel), ElementsAre("Lamp:100", "Gnome:100", "Tree:200", "Slide:300"));
    EXPECT_TRUE(log.Contains("Populating shop tab panel Pool with 4 items."));
    EXPECT_EQ(panel->GetSceneObject()->GetTransform()->GetChildCount(), 4u);
    for (const auto& [button, item] : panel->GetItemButtons()) EXPECT_FALSE(Collected(*button)) << item.item->UniqueId;
}

TEST_F(ShopScreensTest, BuyingNeedsTheWholePriceAndMayLeaveNothing) {
    struct Case {
        int money;
        bool bought;
        int moneyAfter;
    };
    for (const Case c : {Case{99, false, 99}, Case{100, true, 0}, Case{250, true, 150}}) {
        // The store is emptied and the old inventory destroyed before a new one is created.
        // Otherwise the Lamp bought with 100 would already be owned in the case with 250, and the
        // press would not be a purchase.
        Store().DeleteAll();
        if (auto* old = LidoroInventory::Instance()) Engine::DestroyNow(old->GetSceneObject());
        LidoroInventory* inventory = Inventory(c.money);
        ShopTabPanel* panel = Panel(ShopCategoryType::Pool);
        std::vector<std::string> order;
        // Listening starts after the money was set, so that change is not recorded as part of the
        // purchase.
        inventory->OnItemUnlocked.AddListener([&](std::string id) { order.push_back("unlock " + id); });
        inventory->OnMoneyChanged.AddListener([&](int change) { order.push_back("money " + std::to_string(change)); });
        // Index 0 is Lamp, the first of the two cheapest items, with a price of 100.
        ShopItemButton* lamp = panel->GetItemButtons()[0].first.Get();
        lamp->button->Press();
        EXPECT_EQ(inventory->GetCurrentMoney(), c.moneyAfter) << c.money;
        EXPECT_EQ(Collected(*lamp), c.bought) << c.money;
        if (c.bought) {
            // The unlock is raised before the payment, so a listener on the item event runs before
            // the money event is raised.
            EXPECT_THAT(order, ElementsAre("unlock Lamp", "money -100")) << c.money;
            EXPECT_EQ(Store().GetString("torbicka"), R"(["Lamp"])");
        } else {
            EXPECT_TRUE(order.empty());
            EXPECT_TRUE(inventory->GetUnlockedIds().empty());
        }
        Engine::DestroyNow(panel->GetSceneObject());
    }
}

TEST_F(ShopScreensTest, TooLittleMoneyShowsTheMessage) {
    Engine::SceneObject* o = MakeElement(MakeCanvas("Messages", 5)->GetSceneObject(), "Message");
    // Kept inactive until its text, canvas and group are set. The test never hands the message to
    // the shop, so the press has to find it by itself.
    o->SetActive(false);
    auto* message = o->AddComponent<Ombrix::Kerno::UI::AutoDisposeMessage>();
    message->messageText = MakeElement(o, "Text")->AddComponent<Engine::Text>();
    message->canvas = o->GetComponentInParent<Engine::Canvas>();
    message->canvasGroup = o->AddComponent<Engine::CanvasGroup>();
    o->SetActive(true);
    Inventory(10);
    ShopTabPanel* panel = Panel(ShopCategoryType::Props);
    // The flag costs 50 and there is 10, so the purchase is refused and the money stays as it was.
    panel->GetItemButtons()[0].first->button->Press();
    EXPECT_EQ(message->messageText->text, "Insufficient funds");
    EXPECT_EQ(LidoroInventory::Instance()->GetCurrentMoney(), 10);
}

TEST_F(ShopScreensTest, TappingAnOwnedItemMarksItSeenOnceAndRaisesEachTime) {
    LidoroInventory* inventory = Inventory(500);
    ShopTabPanel* panel = Panel(ShopCategoryType::Props);
    ShopItemButton* flag = panel->GetItemButtons()[0].first.Get();
    flag->button->Press();  // bought
    std::vector<std::string> viewed;
    // Added after the purchase, so the list holds only the two later presses. Those presses raise
    // the event again but cost nothing: 500 - 50 leaves 450.
    inventory->OnItemViewed.AddListener([&](const std::string& id) { viewed.push_back(id); });
    flag->button->Press();
    flag->button->Press();
    EXPECT_THAT(viewed, ElementsAre("Flag", "Flag"));
    // Stored once among the items seen before (the designs the game starts with).
    const std::string seen = Store().GetString("vec_videno");
    const std::size_t at = seen.find(R"("Flag")");
    ASSERT_NE(at, std::string::npos) << seen;
    // Searching again from just past the first match finds a second copy if there is one. The
    // quotes are part of the search text, so a longer id containing the word does not count.
    EXPECT_EQ(seen.find(R"("Flag")", at + 1), std::string::npos) << seen;
    EXPECT_EQ(inventory->GetCurrentMoney(), 450);
    EXPECT_TRUE(Collected(*flag));
}

TEST_F(ShopScreensTest, PanelOfAMissingCategoryIsEmptyWithAnErrorNamingTheType) {
    Inventory(0);
    ShopTabPanel* panel = Panel(ShopCategoryType::Yard);
    EXPECT_TRUE(panel->GetItemButtons().empty());
    EXPECT_TRUE(log.Contains("The shop settings have no category Yard; the tab stays empty."));
}

TEST_F(ShopScreensTest, BadItemsAreSkippedWithAnErrorNamingFileAndIndex) {
    // Yard has one negative price, one entry without an item and one good entry; Props has no
    // button template. The indexes in the messages count positions in the file, so skipped entries
    // do not shift them.
    WriteSettings(R"([{"categoryType": "Yard", "itemButtonTemplate": "UI/ShopItem", "items": [
        {"item": "Items/Tree", "price": -5}, {"price": 10}, {"item": "Items/Lamp", "price": 10}]},
        {"categoryType": "Props", "items": [{"item": "Items/Flag", "price": 50}]}])");
    Inventory(0);
    ShopTabPanel* yard = Panel(ShopCategoryType::Yard);
    EXPECT_THAT(Ids(*yard), ElementsAre("Lamp:10"));
    EXPECT_TRUE(log.Contains("Resources/ShopSettings.json: inventory[0].items[0].price: negative price -5; the entry is skipped")) << testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains("Resources/ShopSettings.json: inventory[0].items[1].item: no item to sell; the entry is skipped"));
    // This is already logged although no Props panel exists yet, so the settings are checked as a
    // whole and not per panel.
    EXPECT_TRUE(log.Contains("Resources/ShopSettings.json: inventory[1].itemButtonTemplate: no button template: the category shows no items"));
    EXPECT_TRUE(Panel(ShopCategoryType::Props)->GetItemButtons().empty());
}

TEST_F(ShopScreensTest, ScreenSwitchesAtOnceAndTabButtonActsAsTheTab) {
    Engine::SceneObject* o = MakeElement(canvas->GetSceneObject(), "ShopScreen");
    auto* screen = o->AddComponent<ShopScreen>();
    screen->Canvas = o->AddComponent<Engine::Canvas>();
    Step();
    screen->SetActive(true);
    EXPECT_TRUE(screen->IsShown());
    screen->SetActive(false);
    // No step runs between switching and checking, so showing and hiding must take effect within
    // the call.
    EXPECT_FALSE(screen->IsShown());

    int tabClicks = 0;
    auto* tab = MakeElement(canvas->GetSceneObject(), "Tab")->AddComponent<Engine::Button>();
    tab->OnClick.AddListener([&] { ++tabClicks; });
    Engine::SceneObject* big = MakeElement(canvas->GetSceneObject(), "Big");
    // The object is inactive until tabButton is set, so the ShopTabButton is not active without
    // its target.
    big->SetActive(false);
    auto* bigButton = big->AddComponent<Engine::Button>();
    big->AddComponent<ShopTabButton>()->tabButton = tab;
    big->SetActive(true);
    // Only the big button is pressed; the count rises because the press is forwarded to the tab's
    // own click event.
    bigButton->Press();
    EXPECT_EQ(tabClicks, 1);
}

}  // namespace
