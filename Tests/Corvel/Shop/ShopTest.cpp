/*
 * Exercises buying from shop categories: which item a category button offers, whether it asks for
 * money or a video, and what a purchase changes. The fixture writes its items, prices and
 * categories as JSON into temporary content and pins the clock, so that stored timestamps are
 * exact. A purchase runs from the button through the inventory, whose changes make the button
 * render again; test subclasses record these calls in order. The table that alternates categories
 * between video and money is kept in the key-value store, and some tests reopen that store to
 * check what was saved. The last tests cover the shop scene, where owned items show models and
 * hide others.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Corvel/Inventory/Inventory.h"
#include "Corvel/Levels/Level.h"
#include "Corvel/Shop/CashOnlyShopPriceStrategy.h"
#include "Corvel/Shop/InfiniteRVShopPriceStrategy.h"
#include "Corvel/Shop/ShopCategoryRVTable.h"
#include "Corvel/Shop/ShopCategoryUI.h"
#include "Corvel/Shop/ShopSceneController.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Device/DateTime.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Storage/StorageService.h"
#include "Engine/Tween/TweenManager.h"
#include "Tests/Corvel/CorvelTestContent.h"

namespace {

using Ombrix::Corvel::Shop::ShopCategory;
using Ombrix::Corvel::Shop::ShopCategoryRVTable;
using Ombrix::Corvel::Shop::ShopItem;
using testing::ElementsAre;

// Passes itself to the inventory template, as Instance() is reached through the concrete type, and
// has no upgrade strategy.
class ShopTestInventory : public Ombrix::Corvel::Inventory::Inventory<ShopTestInventory> {
public:
    std::unique_ptr<Ombrix::Corvel::Inventory::IInventoryUpgradeStrategy> GetUpgradeStrategy() override { return nullptr; }
};

// A concrete level type, which the level files written by a test below can name.
class ShopTestLevel : public Ombrix::Corvel::Levels::Level {};

// Records what the category button asks its game to do.
class TestCategoryButton : public Ombrix::Corvel::Shop::ShopCategoryUI<ShopTestInventory> {
public:
    using ShopCategoryUI::OnLevelCompleted;
    bool adReady = false;
    // `day` is a plain pointer into the series, so the series has to be kept here for as long as
    // the button uses the day.
    std::shared_ptr<Ombrix::Corvel::Levels::LevelSeries> series;
    Ombrix::Corvel::Levels::LevelDay* day = nullptr;
    // One text per call, in call order. Rendering a full ladder adds "max" and clicking on one
    // adds "onmax", so a redraw and a click can be told apart.
    std::vector<std::string> calls;

protected:
    Ombrix::Corvel::Levels::LevelDay* GetCurrentDay() override { return day; }
    Ombrix::Corvel::Levels::LevelSeries* GetLevelSeries() override { return series.get(); }
    bool IsRewardAdReady() override { return adReady; }
    void RenderMaxLevel() override { calls.push_back("max"); }
    void RenderItemForRV(ShopItem& item, bool ready) override { calls.push_back("rv " + item.UniqueId + (ready ? " ready" : "")); }
    void RenderItemForMoney(ShopItem& item, bool canAfford) override {
        calls.push_back("money " + item.UniqueId + (canAfford ? " affordable" : ""));
    }
    void ReportItemObtainedForAnalytics(ShopItem& item, const std::string& category) override {
        calls.push_back("report " + item.UniqueId + " " + category);
    }
    void OnCantBuyItem() override { calls.push_back("cant"); }
    void OnMaxLevel() override { calls.push_back("onmax"); }
};

class TestShopScene : public Ombrix::Corvel::Shop::ShopSceneController<ShopTestInventory> {};

}  // namespace

// JSON content and components find these classes by their registered type, each with the template
// instance it derives from as base.
ENGINE_CONTENT_TYPE(ShopTestInventory) { type.Base<Ombrix::Corvel::Inventory::Inventory<ShopTestInventory>>(); }
ENGINE_CONTENT_TYPE(ShopTestLevel) { type.Base<Ombrix::Corvel::Levels::Level>(); }
ENGINE_CONTENT_TYPE(TestCategoryButton) { type.Base<Ombrix::Corvel::Shop::ShopCategoryUI<ShopTestInventory>>(); }
ENGINE_CONTENT_TYPE(TestShopScene) { type.Base<Ombrix::Corvel::Shop::ShopSceneController<ShopTestInventory>>(); }

namespace {

using State = TestCategoryButton::State;

class ShopTest : public CorvelTests::RunFixture {
protected:
    // The prices are chosen around the initial 100: A at 50 is affordable, B at 100 is affordable
    // exactly, and C at 400 is out of reach.
    ShopTest() {
        content.Write("Resources/InventorySettings.json", R"({"Class": "InventorySettings", "initialInventory": "Inventory/Initial"})");
        content.Write("Resources/Inventory/Initial.json", R"({"Class": "InitialInventory", "InitialMoney": 100})");
        for (auto [id, cost] : {std::pair{"A", 50}, {"B", 100}, {"C", 400}}) {
            content.Write(std::string("Resources/Shop/") + id + ".json",
                          std::string(R"({"Class": "ShopItem", "UniqueId": ")") + id + R"(", "Cost": )" + std::to_string(cost) + "}");
        }
        content.Write("Resources/Shop/Tiles.json", R"({"Class": "ShopCategory", "AnalyticsCategory": "tiles", "Levels": ["Shop/A", "Shop/B", "Shop/C"]})");
        content.Write("Resources/Shop/Empty.json", R"({"Class": "ShopCategory", "AnalyticsCategory": "none"})");
        // These two exist for the video table tests, which need categories and not different
        // items, so both simply list A.
        for (const char* name : {"Edges", "Grass"}) {
            content.Write(std::string("Resources/Shop/") + name + ".json", R"({"Class": "ShopCategory", "Levels": ["Shop/A"]})");
        }
        Rescan();
        PinClock(1000);
        // The table is reached through a shared instance, so it is loaded again to hold this
        // test's store and not earlier entries. With nothing stored it also writes an empty table.
        ShopCategoryRVTable::Instance().LoadRVTable();
    }

    // Chooses the price strategy through the settings file, the way the game does. Tests call it
    // before they make a button, and the rescan makes the new file known.
    void UseStrategy(const std::string& className) {
        content.Write("Resources/ShopPriceSettings.json",
                      R"({"Class": "ShopPriceSettings", "shopPriceStrategy": {"Class": ")" + className + R"("}})");
        Rescan();
    }
    void PinClock(std::int64_t ticks) { runtime->GetService<Engine::LocalClock>().Pin(Engine::DateTime::FromTicks(ticks)); }
    Engine::KeyValueStore& Store() { return runtime->GetService<Engine::StorageService>().Store(); }
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) { return runtime->GetService<Engine::AssetDatabase>().Load<T>(path); }
    ShopTestInventory* Inventory() {
        // Reuses the living inventory, so all helpers and the button work on the same one; a new
        // object is made when a test or a newly opened run has none.
        if (ShopTestInventory* existing = ShopTestInventory::Instance()) return existing;
        return Engine::SceneObject::Create("Inventory")->AddComponent<ShopTestInventory>();
    }
    // Unlocks one at a time without paying, so the order of the ids is the order of obtaining
    // them: in Own({"B", "A"}) A is the newer item.
    void Own(std::initializer_list<const char*> ids) {
        for (const char* id : ids) Inventory()->Unlock(std::vector{Load<ShopItem>(std::string("Shop/") + id)});
    }
    TestCategoryButton* Button(const std::string& category = "Tiles") {
        // The inventory is made first, because the button reads owned items and money as soon as
        // it becomes active.
        Inventory();
        Engine::SceneObject* object = Engine::SceneObject::Create("Category");
        // The object stays inactive until its category is assigned, and the step gives the button
        // a frame for its first drawing.
        object->SetActive(false);
        auto* button = object->AddComponent<TestCategoryButton>();
        button->ShopCategory = Load<ShopCategory>("Shop/" + category);
        object->SetActive(true);
        Step();
        return button;
    }
    ShopCategoryRVTable& Table() { return ShopCategoryRVTable::Instance(); }
};

// What counts is the place in the ladder, not the number owned: {"B"} leads to C although A was
// skipped, and {"C"} alone completes the ladder. With 100 to spend, B is still in the Money state
// because the price equals the money, while C is Poor.
TEST_F(ShopTest, NextItemIsTheOneAfterTheHighestOwned) {
    struct Case {
        std::vector<const char*> owned;
        const char* next;  // null: the ladder is complete
        State state;
    };
    const std::vector<Case> cases = {
        {{}, "A", State::Money},       {{"A"}, "B", State::Money}, {{"B"}, "C", State::Poor},
        {{"A", "B"}, "C", State::Poor}, {{"C"}, nullptr, State::Max}, {{"A", "B", "C"}, nullptr, State::Max},
    };
    for (const Case& c : cases) {
        OpenRun();
        // Opening a run keeps what the store holds, so items owned in the previous case have to be
        // deleted before this one starts.
        Store().DeleteAll();
        for (const char* id : c.owned) Own({id});
        TestCategoryButton* button = Button();
        ShopItem* next = button->GetNextAvailableItem();
        // A completed ladder yields a null item, which is written as "none" so that both sides
        // compare as strings.
        EXPECT_EQ(next ? next->UniqueId : std::string("none"), c.next ? c.next : "none") << testing::PrintToString(c.owned);
        EXPECT_EQ(button->GetState(), c.state) << testing::PrintToString(c.owned);
    }
}

TEST_F(ShopTest, EmptyLadderIsAnErrorNamingTheCategoryAndShowsMax) {
    TestCategoryButton* button = Button("Empty");
    EXPECT_EQ(button->GetState(), State::Max);
    EXPECT_THAT(button->calls, ElementsAre("max"));
    // The message uses the asset's name, "Empty", and not its analytics category.
    EXPECT_TRUE(log.Contains("The shop category Empty has no items to sell."));
    button->OnClick();
    EXPECT_THAT(button->calls, ElementsAre("max", "onmax"));
}

TEST_F(ShopTest, StrategiesDecideBetweenVideoAndMoney) {
    Ombrix::Corvel::Shop::CashOnlyShopPriceStrategy cash;
    Ombrix::Corvel::Shop::InfiniteRVShopPriceStrategy infinite;
    const ShopCategory& tiles = *Load<ShopCategory>("Shop/Tiles");
    EXPECT_FALSE(cash.IsRV(tiles, true));
    EXPECT_FALSE(cash.IsRV(tiles, false));
    // The infinite strategy asks for a video just when the item cannot be paid for; the cash
    // strategy asks for none either way.
    EXPECT_FALSE(infinite.IsRV(tiles, true));
    EXPECT_TRUE(infinite.IsRV(tiles, false));

    // Through the settings: with 100 the first item (50) is bought with money, the third (400) by video.
    UseStrategy("InfiniteRVShopPriceStrategy");
    TestCategoryButton* button = Button();
    EXPECT_EQ(button->GetState(), State::Money);
    // Owning B makes C the next item, and its 400 exceeds the 100 at hand. The button takes up the
    // unlock without being told to update.
    Own({"B"});
    EXPECT_EQ(button->GetState(), State::NoRV);
    EXPECT_TRUE(log.Contains("The shop button for category Tiles is in RV state but there is not RvButton set."));
    button->adReady = true;
    // adReady is a plain field and announces nothing, so the button must be asked to look again.
    button->UpdateUI();
    EXPECT_EQ(button->GetState(), State::RV);
    button->OnClick();  // the video button handles it
    // The last record is still the drawing: in the RV state a click neither buys nor refuses
    // anything.
    EXPECT_EQ(button->calls.back(), "rv C ready");
}

TEST_F(ShopTest, MoneyPurchasePaysUnlocksAndReportsThenTheNextItemShows) {
    TestCategoryButton* button = Button();
    // Removes the first drawing, so the list holds only what the click causes.
    button->calls.clear();
    button->OnClick();
    EXPECT_EQ(Inventory()->GetCurrentMoney(), 50);
    EXPECT_THAT(Inventory()->GetUnlockedIds(), ElementsAre("A"));
    // Paid first (A still next, still affordable at 50), then unlocked (B next), then reported.
    EXPECT_THAT(button->calls, ElementsAre("money A affordable", "money B", "report A tiles"));
    EXPECT_EQ(button->GetState(), State::Poor);
    button->OnClick();
    EXPECT_EQ(button->calls.back(), "cant");
    // A refused click takes no money.
    EXPECT_EQ(Inventory()->GetCurrentMoney(), 50);
}

// The rule under test: after a category is set, if all the others watch videos, the one updated
// longest ago is put on money. The changed entry is stamped one tick after the clock, so it counts
// as newer than the one just set.
TEST_F(ShopTest, RvTableKeepsAnotherCategoryOnMoney) {
    auto a = Load<ShopCategory>("Shop/Tiles");
    auto b = Load<ShopCategory>("Shop/Edges");
    auto c = Load<ShopCategory>("Shop/Grass");
    // A, B and C all watch; B was set least recently.
    Store().SetString("nagradni_videa_raspored", R"({"Tiles_rv":{"WatchRv":true,"LastUpdatedTicks":30},)"
                                                 R"("Edges_rv":{"WatchRv":true,"LastUpdatedTicks":10},"Grass_rv":{"WatchRv":true,"LastUpdatedTicks":20}})");
    Table().LoadRVTable();
    PinClock(40);
    // Tiles already watches but still gets the new stamp 40. Edges and Grass both watch, so Edges,
    // the older with 10 against 20, flips and is stamped 41.
    Table().SetWatchRV(*a, true);
    EXPECT_EQ(Store().GetString("nagradni_videa_raspored"),
              R"({"Tiles_rv":{"WatchRv":true,"LastUpdatedTicks":40},"Edges_rv":{"WatchRv":false,"LastUpdatedTicks":41},)"
              R"("Grass_rv":{"WatchRv":true,"LastUpdatedTicks":20}})");

    // Not all others watch: nothing else changes.
    PinClock(50);
    // Looks at the others of Grass: Tiles watches but Edges does not, so the condition fails.
    Table().SetWatchRV(*c, false);
    EXPECT_TRUE(Table().GetWatchRV(*a));
    EXPECT_FALSE(Table().GetWatchRV(*b));
    // Setting B to video: of the others A watches and C does not, so nothing flips.
    PinClock(60);
    Table().SetWatchRV(*b, true);
    EXPECT_TRUE(Table().GetWatchRV(*a));
    EXPECT_FALSE(Table().GetWatchRV(*c));
    // Setting C to money while A and B watch: the oldest of them (A, 40) turns to money anyway.
    PinClock(70);
    Table().SetWatchRV(*c, false);
    EXPECT_FALSE(Table().GetWatchRV(*a));
    EXPECT_TRUE(Table().GetWatchRV(*b));
    // Index 0 is Tiles, as entries keep the order in which they were stored.
    EXPECT_EQ(Table().GetEntries()[0].second.LastUpdatedTicks, 71);

    // Ties go to the first entry in key order.
    Store().SetString("nagradni_videa_raspored", R"({"X_rv":{"WatchRv":true,"LastUpdatedTicks":5},"Edges_rv":{"WatchRv":true,"LastUpdatedTicks":5}})");
    Table().LoadRVTable();
    PinClock(50);
    // The order in question is that of the stored entries, not the alphabet: X_rv stands before
    // Edges_rv and is the one that flips. Tiles is new to the table, so it is appended at the end.
    Table().SetWatchRV(*a, false);
    EXPECT_EQ(Table().ToJson(),
              R"({"X_rv":{"WatchRv":false,"LastUpdatedTicks":51},"Edges_rv":{"WatchRv":true,"LastUpdatedTicks":5},)"
              R"("Tiles_rv":{"WatchRv":false,"LastUpdatedTicks":50}})");
}

TEST_F(ShopTest, RvTableWithASingleCategoryFlipsNothing) {
    auto a = Load<ShopCategory>("Shop/Tiles");
    Table().SetWatchRV(*a, true);
    // With no other entry there is no one to put on money, and the category keeps its video.
    EXPECT_TRUE(Table().GetWatchRV(*a));
    EXPECT_EQ(Store().GetString("nagradni_videa_raspored"), R"({"Tiles_rv":{"WatchRv":true,"LastUpdatedTicks":1000}})");
}

TEST_F(ShopTest, RvTableIsWrittenAtFirstUseAndReadBackInOrderOnAReopenedStore) {
    // Nothing has used the table in this test yet; the fixture's own LoadRVTable wrote the empty
    // object.
    EXPECT_EQ(Store().GetString("nagradni_videa_raspored"), "{}");
    auto grass = Load<ShopCategory>("Shop/Grass");
    auto tiles = Load<ShopCategory>("Shop/Tiles");
    EXPECT_FALSE(Table().GetWatchRV(*grass));  // made on first ask, and saved
    Table().SetWatchRV(*tiles, true);
    // An entry created by asking has stamp 0, older than one that was set; the other carries the
    // pinned clock's 1000.
    const std::string stored = R"({"Grass_rv":{"WatchRv":false,"LastUpdatedTicks":0},"Tiles_rv":{"WatchRv":true,"LastUpdatedTicks":1000}})";
    EXPECT_EQ(Store().GetString("nagradni_videa_raspored"), stored);

    // The reopened run is followed by a new load, so the checks read what was saved and not what
    // was left in memory.
    OpenRun();
    Table().LoadRVTable();
    ASSERT_EQ(Table().GetEntries().size(), 2u);
    EXPECT_EQ(Table().GetEntries()[0].first, "Grass_rv");
    EXPECT_TRUE(Table().GetEntries()[1].second.WatchRv);
    EXPECT_EQ(Table().ToJson(), stored);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ShopTest, CorruptRvTableIsKeptAsideAndAnEmptyTableUsed) {
    // Four ways to be unreadable: not JSON at all, JSON of another kind, an entry with a wrongly
    // typed field, and an entry that is no object. One bad entry is enough to reject the whole
    // table.
    for (const std::string raw : {"not json", "[1,2]", R"({"Tiles_rv":{"WatchRv":"yes"}})", R"({"Tiles_rv":3})"}) {
        log.Clear();
        Store().SetString("nagradni_videa_raspored", raw);
        Table().LoadRVTable();
        EXPECT_TRUE(Table().GetEntries().empty()) << raw;
        // The text is kept unchanged under a second key, so that replacing the table with an empty
        // one loses nothing.
        EXPECT_EQ(Store().GetString("nagradni_videa_raspored.corrupt"), raw);
        EXPECT_EQ(Store().GetString("nagradni_videa_raspored"), "{}");
        EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                    ElementsAre("Saved value of \"nagradni_videa_raspored\" is not a JSON object of RV entries; it was kept under "
                                "\"nagradni_videa_raspored.corrupt\" and an empty table is used instead."))
            << raw;
    }
}

TEST_F(ShopTest, RvTableStrategyAlternatesAndANewDayReturnsToMoney) {
    UseStrategy("RVTableShopPriceStrategy");
    content.Write("Resources/Levels/Series.json", R"({"Class": "LevelSeries", "Days": [{"Levels": ["Levels/L0", "Levels/L1"]}, {"Levels": ["Levels/L2"]}]})");
    for (const char* name : {"L0", "L1", "L2"}) content.Write(std::string("Resources/Levels/") + name + ".json", R"({"Class": "ShopTestLevel"})");
    Rescan();
    // Enough for all three items, which cost 550 together, so any demand for a video comes from
    // the table and not from a lack of money.
    Inventory()->UpdateMoney(1000);
    TestCategoryButton* button = Button();
    button->series = Load<Ombrix::Corvel::Levels::LevelSeries>("Levels/Series");
    button->day = &button->series->GetDay(0);
    EXPECT_EQ(button->GetState(), State::Money);
    button->OnClick();  // bought with money: the next one needs a video
    EXPECT_EQ(button->GetState(), State::NoRV);
    // Money does not help while the table asks for a video: until an ad is ready, the item counts
    // as not affordable.
    EXPECT_TRUE(button->CanAffordItemWithMoneyOrRV() == false);
    button->adReady = true;
    EXPECT_TRUE(button->CanAffordItemWithMoneyOrRV());
    // An abandoned video unlocks nothing and leaves the item on offer.
    button->OnRvItem(false);
    EXPECT_THAT(Inventory()->GetUnlockedIds(), ElementsAre("A"));
    button->OnRvItem(true);  // the video pays for B; C is on money again
    // Unlocked ids are listed with the newest first.
    EXPECT_THAT(Inventory()->GetUnlockedIds(), ElementsAre("B", "A"));
    EXPECT_EQ(button->GetState(), State::Money);
    EXPECT_EQ(button->calls.back(), "report B tiles");

    ShopCategoryRVTable::Instance().SetWatchRV(*button->ShopCategory, true);
    // The value is the level just completed, and the level after it decides: after 0 comes L1,
    // still on the first day, and after 1 comes L2, which opens the second.
    Inventory()->SaveLastCompletedLevelIndex(0);  // L1 is still day 0: unchanged
    EXPECT_TRUE(ShopCategoryRVTable::Instance().GetWatchRV(*button->ShopCategory));
    Inventory()->SaveLastCompletedLevelIndex(1);  // L2 starts day 1: back on money
    EXPECT_FALSE(ShopCategoryRVTable::Instance().GetWatchRV(*button->ShopCategory));
    EXPECT_EQ(button->GetState(), State::Money);
}

class ShopSceneTest : public ShopTest {
protected:
    // A scale other than 1 shows whether a model gets its own scale back after an animation and
    // not merely a default.
    Engine::SceneObject* Model(const std::string& name) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->GetTransform()->SetLocalScale(glm::vec3(2.0f));
        return o;
    }
    // Each entry is an item id with the names of the models it hides. All models are made before
    // any settings are filled in, because an item may hide one listed later; a name with no model
    // throws at `at`. Models put in the map beforehand, such as "Old", are reused.
    TestShopScene* Scene(const std::vector<std::pair<std::string, std::vector<std::string>>>& entries) {
        Inventory();
        for (const auto& entry : entries) {
            if (!models.count(entry.first)) models[entry.first] = Model(entry.first);
        }
        Engine::SceneObject* root = Engine::SceneObject::Create("Shop");
        root->SetActive(false);
        auto* settings = root->AddComponent<Ombrix::Corvel::Shop::ShopItemSceneSettings>();
        for (const auto& [id, hides] : entries) {
            Ombrix::Corvel::Shop::ShopItemSceneSettingsEntry entry;
            entry.Key = Load<ShopItem>("Shop/" + id);
            entry.Value.ShopItemModel = models.at(id);
            entry.Value.ZoomData.Position = glm::vec3(0, 1, -3);
            for (const auto& hidden : hides) entry.Value.ModelsToHide.emplace_back(models.at(hidden));
            settings->shopItemSettings.push_back(std::move(entry));
        }
        auto* controller = root->AddComponent<TestShopScene>();
        // The controller gets its settings while the root is inactive, so they are in place when
        // it first draws the models.
        controller->ShopItemSceneSettings = settings;
        root->SetActive(true);
        Step();
        return controller;
    }
    std::map<std::string, Engine::SceneObject*> models;
};

TEST_F(ShopSceneTest, DrawnModelsApplyTheNewestItemsHidingLast) {
    Own({"B", "A"});  // A is the newer
    // A and B hide each other: the newer one's model stays.
    Scene({{"C", {}}, {"B", {"A", "C"}}, {"A", {"B"}}});
    EXPECT_TRUE(models["A"]->IsActiveSelf());
    EXPECT_FALSE(models["B"]->IsActiveSelf());
    EXPECT_FALSE(models["C"]->IsActiveSelf());  // not owned
}

TEST_F(ShopSceneTest, RevealHidesTheShopScreenGrowsTheItemAndShowsTheScreenAfter) {
    Engine::SceneObject* camera = Engine::SceneObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Engine::Camera>();
    // A position unlike the item's zoom position, so that both the move there and the return can
    // be measured.
    camera->GetTransform()->SetPosition(glm::vec3(5, 5, 5));
    Engine::SceneObject* ui = Engine::SceneObject::Create("ShopUI");
    auto* screen = ui->AddComponent<Ombrix::Kerno::UI::UIScreen>();
    screen->Canvas = ui->AddComponent<Engine::Canvas>();
    Step();
    screen->SetActive(true);
    Step();
    // "Old" is no shop item and has no entry of its own, so it must be in the map before Scene
    // looks it up as a model to hide.
    models["Old"] = Model("Old");
    TestShopScene* scene = Scene({{"A", {"Old"}}});
    scene->ShopUI = screen;
    ASSERT_TRUE(screen->IsShown());
    EXPECT_FALSE(models["A"]->IsActiveSelf());

    // The unlock alone starts the reveal; nothing calls the scene directly.
    Own({"A"});
    Step();
    EXPECT_FALSE(screen->IsShown());
    EXPECT_TRUE(models["A"]->IsActiveSelf());
    // The camera's pose is saved before the zoom, as the way back depends on it.
    EXPECT_EQ(scene->GetZoomBeforeBuy().Position, glm::vec3(5, 5, 5));
    Step(5);  // 0.5 s zoom
    // y goes from the camera's 5 to the 1 of the item's zoom position.
    EXPECT_NEAR(camera->GetTransform()->GetPosition().y, 1.0f, 1e-3f);
    Step(40);
    // A finished reveal may be reported as complete or no longer be active at all; both count as
    // ended.
    EXPECT_TRUE(scene->GetReveal().IsComplete() || !scene->GetReveal().IsActive());
    EXPECT_TRUE(screen->IsShown());
    EXPECT_FALSE(models["Old"]->IsActiveSelf());
    EXPECT_EQ(models["Old"]->GetTransform()->GetLocalScale(), glm::vec3(2.0f));  // given back its scale
    EXPECT_NEAR(models["A"]->GetTransform()->GetLocalScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(camera->GetTransform()->GetPosition().x, 5.0f, 1e-3f);  // zoomed back

    // An item without scene settings plays nothing.
    Own({"B"});
    Step();
    EXPECT_TRUE(screen->IsShown());
}

}  // namespace
