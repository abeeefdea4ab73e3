/*
 * Exercises an inventory component that keeps unlocked ids, viewed ids, money and two level
 * numbers in a key-value store. The fixture writes small JSON assets, and the tests open the
 * inventory on them, change it, and compare both its getters and the raw stored text. Saved data
 * is seeded before the inventory is opened, and reopening builds a new runtime on the same data
 * folder to show what was really saved. Unlocks from the upgrade strategy happen only when a frame
 * is stepped, and the strategy's items come through a global pointer that a test must set before
 * that frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Corvel/Analytics/AnalyticsManager.h"
#include "Corvel/Inventory/Inventory.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/StorageService.h"
#include "Tests/Corvel/CorvelTestContent.h"
#include "Tests/Support/PlantedValue.h"

namespace {

using Ombrix::Corvel::Inventory::DisplayableInventoryItem;
using Ombrix::Corvel::Inventory::IInventoryItem;
using Ombrix::Corvel::Inventory::IInventoryUpgradeStrategy;
using Ombrix::Corvel::Inventory::InventoryItemSortOption;
using Ombrix::Corvel::Inventory::InventorySettings;
using Ombrix::Corvel::Inventory::InventoryStore;
using testing::ElementsAre;
using testing::IsEmpty;

// What the upgrade strategy of the test inventory hands out; null means no strategy.
std::vector<std::shared_ptr<IInventoryItem>>* gUpgradeItems = nullptr;

// Reads the global list at the moment of the call and returns a copy, so a test can extend its
// vector between runs. The pointer must not be null here; GetUpgradeStrategy creates this object
// only when it is set.
class FixedStrategy : public IInventoryUpgradeStrategy {
public:
    std::vector<std::shared_ptr<IInventoryItem>> GetItemsToUnlockOnUpdate(int) override { return *gUpgradeItems; }
};

class TestInventory : public Ombrix::Corvel::Inventory::Inventory<TestInventory> {
public:
    // The inventory asks for its strategy through this virtual, which has no access to the
    // fixture; hence the global pointer.
    std::unique_ptr<IInventoryUpgradeStrategy> GetUpgradeStrategy() override {
        return gUpgradeItems ? std::make_unique<FixedStrategy>() : nullptr;
    }
};

// Overrides nothing, so a reported unlock ends in the base class's "not implemented" warning.
// Tests count those warnings to count the reports.
class CountingAnalytics : public Ombrix::Corvel::Analytics::AnalyticsManager {};

}  // namespace

// The unnamed namespace is closed around these two registrations and opened again after them; its
// types can still be named here because they belong to the same translation unit.
ENGINE_CONTENT_TYPE(TestInventory) { type.Base<Ombrix::Corvel::Inventory::Inventory<TestInventory>>(); }
ENGINE_CONTENT_TYPE(CountingAnalytics) { type.Base<Ombrix::Corvel::Analytics::AnalyticsManager>(); }

namespace {

// Small content set shared by the tests: five plain items, one money item, two overlapping
// collections and a repository over them. The base class has already opened a runtime when this
// constructor runs, so the assets are written afterwards and picked up by Rescan.
class InventoryTest : public CorvelTests::RunFixture {
protected:
    InventoryTest() {
        gUpgradeItems = nullptr;
        content.Write("Resources/InventorySettings.json",
                      R"({"Class": "InventorySettings", "initialInventory": "Inventory/Initial", "itemCollectionRepository": "Inventory/Repository"})");
        // These values show up in nearly every expectation: 100 is the starting money, and A
        // followed by B gives the newest-first list B, A.
        content.Write("Resources/Inventory/Initial.json",
                      R"({"Class": "InitialInventory", "InitialMoney": 100, "InitialUnlockedInventoryItems": ["Items/A", "Items/B"]})");
        // The file name and UniqueId are the same, so Item("X") loads the asset whose stored id is
        // X.
        for (const char* id : {"A", "B", "X", "Y", "Z"}) {
            content.Write(std::string("Resources/Items/") + id + ".json",
                          std::string(R"({"Class": "DisplayableInventoryItem", "UniqueId": ")") + id + "\"}");
        }
        content.Write("Resources/Items/Coins.json", R"({"Class": "MoneyInventoryItem", "UniqueId": "Money_Coins_50", "Amount": 50})");
        content.Write("Resources/Inventory/Tiles.json", R"({"Class": "InventoryItemCollection", "items": ["Items/X", "Items/Y", "Items/Z"]})");
        // Y is also in Tiles, which lets the category test see which collection wins. B is in
        // neither collection.
        content.Write("Resources/Inventory/Houses.json", R"({"Class": "InventoryItemCollection", "items": ["Items/A", "Items/Y"]})");
        content.Write("Resources/Inventory/Repository.json",
                      R"({"Class": "ItemCollectionRepository", "collectionsByType": {"Tiles": "Inventory/Tiles", "Houses": "Inventory/Houses"}})");
        Rescan();
    }
    // Tests point the global at a local vector that is gone by now. Clearing it here, before the
    // base destructor closes the runtime, keeps teardown and the next test from reading a dead
    // list.
    ~InventoryTest() override { gUpgradeItems = nullptr; }

    // Looked up again on each call because OpenRun replaces the runtime. Don't keep the reference
    // across Reopen.
    Engine::KeyValueStore& Store() { return runtime->GetService<Engine::StorageService>().Store(); }
    // The shared pointer keeps the item alive after its runtime is closed, so an item loaded in
    // one run can be handed out by the strategy in the next.
    std::shared_ptr<DisplayableInventoryItem> Item(const std::string& id) {
        return runtime->GetService<Engine::AssetDatabase>().Load<DisplayableInventoryItem>("Items/" + id);
    }
    // Saved data can be read as soon as this returns, but the strategy's items arrive only with
    // the first Step. The scene owns the component, so the pointer is dead after Reopen.
    TestInventory* Open() { return Engine::SceneObject::Create("Inventory")->AddComponent<TestInventory>(); }
    // A second run of the game on the same saved data.
    TestInventory* Reopen() {
        OpenRun();
        return Open();
    }
};

TEST_F(InventoryTest, FirstRunOwnsTheInitialItemsNewestFirstAndWritesNothing) {
    TestInventory* inventory = Open();
    EXPECT_EQ(inventory->GetCurrentMoney(), 100);
    // Unlocked ids are kept newest first and viewed ids in the order they were added, so the same
    // two initial items come out in opposite orders.
    EXPECT_THAT(inventory->GetUnlockedIds(), ElementsAre("B", "A"));
    EXPECT_THAT(inventory->GetViewedIds(), ElementsAre("A", "B"));
    // With nothing stored, the level index reads as -1 and the shown number as 1.
    EXPECT_EQ(inventory->ReadLastCompletedLevelLevelIndex(), -1);
    EXPECT_EQ(inventory->ReadLastCompletedUserViewableLevelNumber(), 1);
    // Initial values are only held in memory; opening the inventory must not turn them into saved
    // data.
    for (const char* key : {"torbicka", "vec_videno", "keshkolica", "zadnjo_nivo", "zadnjo_nivo_za_pokazuenje"}) {
        EXPECT_FALSE(Store().HasKey(key)) << key;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(InventoryTest, EveryMutationIsWrittenThroughAndSurvivesAReopen) {
    TestInventory* inventory = Open();
    std::vector<std::string> unlocked, viewed;
    std::vector<int> money, levels;
    inventory->OnItemUnlocked.AddListener([&](std::string id) { unlocked.push_back(id); });
    inventory->OnItemViewed.AddListener([&](std::string id) { viewed.push_back(id); });
    inventory->OnMoneyChanged.AddListener([&](int change) { money.push_back(change); });
    inventory->OnLevelCompleted.AddListener([&](int level) { levels.push_back(level); });

    inventory->Unlock(std::vector{Item("X")});
    // X goes to the front of B, A; then Y goes to the front, and the second X changes nothing in
    // the list, giving Y, X, B, A.
    inventory->Unlock(std::vector{Item("Y"), Item("X")});  // X again: stays where it is, raised again
    inventory->MarkViewed(std::vector{Item("Y")});
    inventory->UpdateMoney(-130);
    inventory->SaveLastCompletedLevelIndex(4);

    EXPECT_THAT(unlocked, ElementsAre("X", "Y", "X"));
    EXPECT_THAT(viewed, ElementsAre("Y"));
    // The event carries the change, not the new total: 100 - 130 leaves -30.
    EXPECT_THAT(money, ElementsAre(-130));
    EXPECT_THAT(levels, ElementsAre(4));
    // The stored text is the full list, including the initial A and B that were not written on
    // opening.
    EXPECT_EQ(Store().GetString("torbicka"), R"(["Y","X","B","A"])");
    EXPECT_EQ(Store().GetString("vec_videno"), R"(["A","B","Y"])");

    TestInventory* again = Reopen();
    EXPECT_THAT(again->GetUnlockedIds(), ElementsAre("Y", "X", "B", "A"));
    EXPECT_THAT(again->GetViewedIds(), ElementsAre("A", "B", "Y"));
    EXPECT_EQ(again->GetCurrentMoney(), -30);  // no bounds: callers check affordability
    EXPECT_EQ(again->ReadLastCompletedLevelLevelIndex(), 4);
    // The shown number goes up by one per completed level, from 1 to 2 here, and does not follow
    // the saved index 4.
    EXPECT_EQ(again->ReadLastCompletedUserViewableLevelNumber(), 2);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(InventoryTest, MoneyItemAddsItsAmountAndStoresNoId) {
    TestInventory* inventory = Open();
    std::vector<std::string> unlocked;
    inventory->OnItemUnlocked.AddListener([&](std::string id) { unlocked.push_back(id); });
    // The item is passed as a DisplayableInventoryItem, so the money handling has to depend on the
    // loaded object and not on the pointer's type.
    inventory->Unlock(std::vector{runtime->GetService<Engine::AssetDatabase>().Load<DisplayableInventoryItem>("Items/Coins")});
    EXPECT_EQ(inventory->GetCurrentMoney(), 150);
    EXPECT_EQ(Store().GetInt("keshkolica"), 150);
    EXPECT_THAT(unlocked, IsEmpty());
    EXPECT_THAT(inventory->GetUnlockedIds(), ElementsAre("B", "A"));
}

TEST_F(InventoryTest, UnlockReportsEachItemToAnalytics) {
    Engine::SceneObject::Create("Analytics")->AddComponent<CountingAnalytics>();
    TestInventory* inventory = Open();
    // The same item twice in one call is reported twice, although the list gains X only once.
    inventory->Unlock(std::vector{Item("X"), Item("X")});
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>(2, "Analytics method 'ReportItemUnlockedEvent' not implemented."));
}

TEST_F(InventoryTest, UnknownStoredIdsStayAndAreWrittenBackUnchanged) {
    Store().SetString("torbicka", R"(["gone","A"])");
    TestInventory* inventory = Open();
    // A is already stored and keeps its place, B is missing and goes to the front, and "gone",
    // which matches no asset, is left between them.
    EXPECT_THAT(inventory->GetUnlockedIds(), ElementsAre("B", "gone", "A"));
    inventory->Unlock(std::vector{Item("Z")});
    EXPECT_EQ(Store().GetString("torbicka"), R"(["Z","B","gone","A"])");
}

TEST_F(InventoryTest, StartStepUnlocksWhatTheStrategyGivesOrComplainsWithoutOne) {
    TestInventory* inventory = Open();
    Step();
    // A missing strategy is logged when the first frame runs, and the run still saves nothing.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{"Missing inventory upgrade strategy"});
    EXPECT_FALSE(Store().HasKey("torbicka"));

    std::vector<std::shared_ptr<IInventoryItem>> items{Item("Z")};
    // Set before Reopen and Step, because the new inventory asks for its strategy during that
    // step.
    gUpgradeItems = &items;
    inventory = Reopen();
    Step();
    EXPECT_THAT(inventory->GetUnlockedIds(), ElementsAre("Z", "B", "A"));
    EXPECT_EQ(Store().GetString("torbicka"), R"(["Z","B","A"])");
}

// One sort option and the ids it must give for the unlock order set up in the test.
struct SortCase {
    InventoryItemSortOption option;
    std::vector<std::string> expected;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter instead of
// its raw bytes.
void PrintTo(const SortCase& c, std::ostream* os) { *os << static_cast<int>(c.option); }

class InventorySort : public InventoryTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(InventorySort, FiltersTheCollectionAndSortsByUnlockOrder) {
    TestInventory* inventory = Open();
    // After both unlocks the list is X, Z, B, A. Filtering by Tiles drops B and A, which are not
    // in it, and Y never appears because it is still locked.
    inventory->Unlock(std::vector{Item("Z")});
    inventory->Unlock(std::vector{Item("X")});  // X is the newest
    std::vector<std::string> ids;
    for (const auto& item : inventory->GetUnlockedItems<DisplayableInventoryItem>("Tiles", GetParam().option)) ids.push_back(item->UniqueId);
    EXPECT_EQ(ids, GetParam().expected);
    // An unknown collection name gives an empty list with every sort option.
    EXPECT_TRUE(inventory->GetUnlockedItems<DisplayableInventoryItem>("NoSuchCollection", GetParam().option).empty());
}

// NoSort and NewestFirst expect the same list because the collection order, X before Z, matches
// the newest-first order here. The next test unlocks the other way round to tell them apart.
INSTANTIATE_TEST_SUITE_P(Table, InventorySort,
                         ::testing::Values(SortCase{InventoryItemSortOption::NoSort, {"X", "Z"}},
                                           SortCase{InventoryItemSortOption::NewestFirst, {"X", "Z"}},
                                           SortCase{InventoryItemSortOption::OldestFirs, {"Z", "X"}}));

TEST_F(InventoryTest, NewestFirstFollowsUnlockOrderNotCollectionOrder) {
    TestInventory* inventory = Open();
    // X is unlocked first this time, so newest first must give Z, X while the collection's own
    // order would give X, Z.
    inventory->Unlock(std::vector{Item("X")});
    inventory->Unlock(std::vector{Item("Z")});
    std::vector<std::string> ids;
    for (const auto& item : inventory->GetUnlockedItems<DisplayableInventoryItem>("Tiles", InventoryItemSortOption::NewestFirst)) {
        ids.push_back(item->UniqueId);
    }
    EXPECT_THAT(ids, ElementsAre("Z", "X"));
}

// In the content's order: Tiles comes first in the file although Houses comes first by name.
TEST_F(InventoryTest, ItemCategoryIsTheFirstCollectionHoldingTheId) {
    TestInventory* inventory = Open();
    // An assertion and not an expectation, because the lines below dereference the repository.
    ASSERT_NE(inventory->GetItemCollectionRepository(), nullptr);
    EXPECT_EQ(inventory->GetItemCollectionRepository()->GetItemCategory("Y"), "Tiles");
    EXPECT_EQ(inventory->GetItemCollectionRepository()->GetItemCategory("A"), "Houses");
    EXPECT_EQ(inventory->GetItemCollectionRepository()->GetItemCategory("Z"), "Tiles");
    EXPECT_EQ(inventory->GetItemCollectionRepository()->GetItemCategory("nothing"), "");
    EXPECT_EQ(inventory->GetItemCollectionRepository()->GetCollection("nothing"), nullptr);
}

// Saved values that are corrupt or tampered: one error naming the key, the raw value kept
// under "<key>.corrupt", the value of an absent key used, and the rest of the save intact.
const std::string kDeepList = std::string(100000, '[') + std::string(100000, ']');

// One damaged entry and the exact error it must cause. The members are raw pointers, so their text
// has to outlive the tests; literals do, and so does the namespace-scope kDeepList.
struct CorruptCase {
    const char* name;
    const char* key;
    const char* text;  // stored as a string when set
    int number;        // stored as an int otherwise
    const char* error;
};
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class InventoryCorrupt : public InventoryTest, public ::testing::WithParamInterface<CorruptCase> {};

// Fills all five keys with good values, then damages one. Every getter is checked afterwards, so a
// fallback that spills over to another key fails the test.
TEST_P(InventoryCorrupt, LogsKeepsTheRawValueAsideAndGoesOn) {
    const CorruptCase& c = GetParam();
    Store().SetString("torbicka", R"(["X"])");
    Store().SetString("vec_videno", R"(["X"])");
    Store().SetInt("keshkolica", 7);
    Store().SetInt("zadnjo_nivo", 3);
    Store().SetInt("zadnjo_nivo_za_pokazuenje", 5);
    if (c.text) Store().SetString(c.key, c.text);
    else Store().SetInt(c.key, c.number);

    TestInventory* inventory = Open();
    const std::string key = c.key;
    // From a readable ["X"], the initial A and B are put in front, giving B, A, X. From a corrupt
    // list only B, A remain, so X shows that the stored list was used.
    EXPECT_EQ(inventory->GetUnlockedIds(), key == "torbicka" ? (std::vector<std::string>{"B", "A"}) : (std::vector<std::string>{"B", "A", "X"}));
    // Viewed ids grow at the end, so here the stored X comes first.
    EXPECT_EQ(inventory->GetViewedIds(), key == "vec_videno" ? (std::vector<std::string>{"A", "B"}) : (std::vector<std::string>{"X", "A", "B"}));
    EXPECT_EQ(inventory->GetCurrentMoney(), key == "keshkolica" ? 100 : 7);
    EXPECT_EQ(inventory->ReadLastCompletedLevelLevelIndex(), key == "zadnjo_nivo" ? -1 : 3);
    EXPECT_EQ(inventory->ReadLastCompletedUserViewableLevelNumber(), key == "zadnjo_nivo_za_pokazuenje" ? 1 : 5);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{c.error});  // once, however often it is read
    // The copy is text even when the damaged value was an int: -7 is kept as "-7". Nothing was
    // changed in this test, so loading and reading alone make the copy.
    EXPECT_EQ(Store().GetString(InventoryStore::BackupKey(key)), c.text ? std::string(c.text) : std::to_string(c.number));
}

// The rows cover different ways to fail. A single number among the strings rejects the whole list,
// and its valid X is not rescued. The text "3" is refused although it looks like a number, since
// the stored type counts. The deep list is well-formed JSON but has 100,000 nested levels. The
// last rows lie just outside or well below the lower limits, -1 for the index and 1 for the shown
// number.
INSTANTIATE_TEST_SUITE_P(
    Table, InventoryCorrupt,
    ::testing::Values(
        CorruptCase{"NotJson", "torbicka", "[\"X\",", 0,
                    "Saved value of \"torbicka\" is not a JSON array of strings; it was kept under \"torbicka.corrupt\" and an empty list is used instead."},
        CorruptCase{"NotAnArray", "vec_videno", R"({"X": 1})", 0,
                    "Saved value of \"vec_videno\" is not a JSON array of strings; it was kept under \"vec_videno.corrupt\" and an empty list is used instead."},
        CorruptCase{"NestedTooDeep", "vec_videno", kDeepList.c_str(), 0,
                    "Saved value of \"vec_videno\" is not a JSON array of strings; it was kept under \"vec_videno.corrupt\" and an empty list is used instead."},
        CorruptCase{"ArrayOfNumbers", "torbicka", R"(["X", 2])", 0,
                    "Saved value of \"torbicka\" is not a JSON array of strings; it was kept under \"torbicka.corrupt\" and an empty list is used instead."},
        CorruptCase{"ListStoredAsInt", "torbicka", nullptr, 12,
                    "Saved value of \"torbicka\" is not a JSON array of strings; it was kept under \"torbicka.corrupt\" and an empty list is used instead."},
        CorruptCase{"MoneyAsText", "keshkolica", "lots", 0,
                    "Saved value of \"keshkolica\" is not a whole number; it was kept under \"keshkolica.corrupt\" and 100 is used instead."},
        CorruptCase{"IndexBelowMinusOne", "zadnjo_nivo", nullptr, -7,
                    "Saved value of \"zadnjo_nivo\" (-7) is below -1; it was kept under \"zadnjo_nivo.corrupt\" and -1 is used instead."},
        CorruptCase{"IndexAsText", "zadnjo_nivo", "3", 0,
                    "Saved value of \"zadnjo_nivo\" is not a whole number; it was kept under \"zadnjo_nivo.corrupt\" and -1 is used instead."},
        CorruptCase{"ShownNumberZero", "zadnjo_nivo_za_pokazuenje", nullptr, 0,
                    "Saved value of \"zadnjo_nivo_za_pokazuenje\" (0) is below 1; it was kept under \"zadnjo_nivo_za_pokazuenje.corrupt\" and 1 is used instead."}));

TEST_F(InventoryTest, ACorruptListIsReplacedOnlyByTheNextChange) {
    Store().SetString("torbicka", "garbage");
    TestInventory* inventory = Open();
    EXPECT_EQ(Store().GetString("torbicka"), "garbage");  // loading writes nothing
    inventory->Unlock(std::vector{Item("X")});
    // The change starts from the fallback B, A and puts X in front; only this write replaces the
    // damaged text, while its copy stays.
    EXPECT_EQ(Store().GetString("torbicka"), R"(["X","B","A"])");
    EXPECT_EQ(Store().GetString("torbicka.corrupt"), "garbage");
    EXPECT_THAT(Reopen()->GetUnlockedIds(), ElementsAre("X", "B", "A"));
}

// Integers wider than an int (an older build, a hand-edited file) are never cut: the value is
// corrupt like any other, and the rest of the save reads as before.
struct WideCase {
    // The absent member is the fallback as text, exactly as the error message prints it.
    const char* key;
    std::int64_t value;
    const char* absent;
};
void PrintTo(const WideCase& c, std::ostream* os) { *os << c.key << '=' << c.value; }

class InventoryWide : public InventoryTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(InventoryWide, IsCorruptNotCut) {
    const WideCase& c = GetParam();
    Store().SetInt("keshkolica", 7);
    Store().SetInt("zadnjo_nivo", 3);
    Store().SetInt("zadnjo_nivo_za_pokazuenje", 5);
    // Planted after the ordinary values, so it replaces the one under the same key and leaves the
    // others as the control.
    TestSupport::PlantInteger(Engine::DataFolder::FilePath(Engine::StorageService::kStoreFileName), c.key, c.value);

    TestInventory* inventory = Open();
    const std::string key = c.key;
    EXPECT_EQ(inventory->GetCurrentMoney(), key == "keshkolica" ? 100 : 7);
    EXPECT_EQ(inventory->ReadLastCompletedLevelLevelIndex(), key == "zadnjo_nivo" ? -1 : 3);
    EXPECT_EQ(inventory->ReadLastCompletedUserViewableLevelNumber(), key == "zadnjo_nivo_za_pokazuenje" ? 1 : 5);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Saved value of \"" + key + "\" (" + std::to_string(c.value) +
                                       ") is outside the range of whole numbers kept; it was kept under \"" + key +
                                       ".corrupt\" and " + c.absent + " is used instead."});
    // All digits survive in the copy, so the original number can still be recovered.
    EXPECT_EQ(Store().GetString(InventoryStore::BackupKey(key)), std::to_string(c.value));
}

// Builds twelve cases, three keys by four values. Cutting to 32 bits would turn 2^31 into the
// lowest int, 2^32 + 1 and -INT64_MAX into 1, and INT64_MAX into -1. Since 1 is valid for all
// three keys and -1 for the level index, a range check made after the cut would miss them.
std::vector<WideCase> WideCases() {
    std::vector<WideCase> cases;
    // The first entry fixes the element type as std::pair, which lets the others be plain braces.
    for (const auto& [key, absent] : {std::pair{"keshkolica", "100"}, {"zadnjo_nivo", "-1"}, {"zadnjo_nivo_za_pokazuenje", "1"}}) {
        for (const std::int64_t value : {std::int64_t{1} << 31, (std::int64_t{1} << 32) + 1, INT64_MAX, -INT64_MAX}) {
            cases.push_back({key, value, absent});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, InventoryWide, ::testing::ValuesIn(WideCases()));

TEST_F(InventoryTest, CompletingALevelSavesBothProgressKeysAndNeverOverflows) {
    // The largest int is still a legal stored value, so it loads without an error; one more, 2^31,
    // is among the wide cases above. Adding one on completion would overflow, so the number has to
    // stay put.
    Store().SetInt("zadnjo_nivo_za_pokazuenje", INT_MAX);
    TestInventory* inventory = Open();
    inventory->SaveLastCompletedLevelIndex(INT_MAX);
    EXPECT_EQ(Store().GetInt("zadnjo_nivo"), INT_MAX);
    EXPECT_EQ(Store().GetInt("zadnjo_nivo_za_pokazuenje"), INT_MAX) << "the shown number stays at the last int";
    EXPECT_TRUE(log.Entries().empty());
}

// Money rewards handed out by the strategy at every start are paid once each, over any number
// of starts; a reward given twice by the strategy is paid twice.
TEST_F(InventoryTest, MoneyRewardsOfTheStrategyArePaidOnceOverManyStarts) {
    const auto coins = runtime->GetService<Engine::AssetDatabase>().Load<DisplayableInventoryItem>("Items/Coins");
    std::vector<std::shared_ptr<IInventoryItem>> items{Item("X"), coins};
    gUpgradeItems = &items;
    std::vector<int> changes;
    TestInventory* inventory = Open();
    // Attached between Open and Step, because the reward is paid during the step. It hears only
    // this first inventory, not the reopened ones.
    inventory->OnMoneyChanged.AddListener([&](int change) { changes.push_back(change); });
    Step();
    // 100 + 50. X brings no money, so a single change of 50 is raised.
    EXPECT_EQ(inventory->GetCurrentMoney(), 150);
    EXPECT_THAT(changes, ElementsAre(50));
    for (int start = 0; start < 3; ++start) {
        inventory = Reopen();
        Step();
        EXPECT_EQ(inventory->GetCurrentMoney(), 150) << "start " << start;
    }
    // Saved at once, so the next run starts from 130.
    inventory->UpdateMoney(-20);
    items.push_back(coins);  // the next level's reward is the same money item
    inventory = Reopen();
    Step();
    // The strategy now gives the coins twice and one was already paid, so one more is due: 130 +
    // 50 = 180. Remembering only that this id had been paid would leave the money at 130.
    EXPECT_EQ(inventory->GetCurrentMoney(), 180);
    inventory = Reopen();
    Step();
    EXPECT_EQ(inventory->GetCurrentMoney(), 180);
    EXPECT_EQ(Store().GetInt("keshkolica"), 180);
    // X was handed out at every start yet is listed once, and the coins leave no id in the list.
    EXPECT_THAT(inventory->GetUnlockedIds(), ElementsAre("X", "B", "A"));
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
