/*
 * Checks the tile and edge strips against a real inventory: order, padlocks, preselection, marking
 * as seen, sliding away, scrolling and a missing collection. The fixture's constructor writes the
 * items and collections, but a test must call Open before MakeSelector, since Open writes the
 * repository, switches the content root and creates the inventory and canvas. Strip then reads the
 * result from the scene itself and not from the selector's own list. A last test covers equality
 * and hashing of DisplayableSelectorData without a fixture.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Tests/Scripts/Selectors/SelectorButtonTemplate.h"
#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/Selectors/EdgeMakingSelector.h"
#include "Scripts/Selectors/SelectorDataLists.h"
#include "Scripts/Selectors/TileSelector.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Kerno/UI/UiFixture.h"

namespace {

using Ombrix::Corvel::Inventory::DisplayableInventoryItem;
using Ombrix::Corvel::UI::DisplayableSelectorData;
using Ombrix::Corvel::UI::SelectorLockType;


// Tiles A..E of which the player owns B, A and C, unlocked in that order; edges A..C with B owned.
class TileAndEdgeSelectorTest : public KernoTests::UiFixture {
protected:
    TileAndEdgeSelectorTest() {
        static const unsigned char white[4] = {255, 255, 255, 255};
        content.WritePng("Resources/Textures/Icon.png", 1, 1, white);
        content.Write("Resources/UI/Item.json", SelectorTests::kSelectorButtonTemplate);
        content.Write("Resources/InventorySettings.json",
                      R"({"Class": "InventorySettings", "initialInventory": "Inventory/Initial", "itemCollectionRepository": "Inventory/Repository"})");
        // TileC is left out on purpose: Open unlocks it later, which makes it the newest unlock
        // and one not yet seen. Tile B stands before A so that unlock order differs from
        // collection order.
        content.Write("Resources/Inventory/Initial.json",
                      R"({"Class": "InitialInventory", "InitialUnlockedInventoryItems": ["Items/TileB", "Items/TileA", "Items/EdgeB"]})");
        for (const char* id : {"TileA", "TileB", "TileC", "TileD", "TileE", "EdgeA", "EdgeB", "EdgeC"}) {
            content.Write(std::string("Resources/Items/") + id + ".json",
                          std::string(R"({"Class": "DisplayableInventoryItem", "Icon": "Textures/Icon", "UniqueId": "id-)") + id + "\"}");
        }
        content.Write("Resources/Inventory/Tiles.json",
                      R"({"Class": "InventoryItemCollection", "items": ["Items/TileA", "Items/TileB", "Items/TileC", "Items/TileD", "Items/TileE"]})");
        content.Write("Resources/Inventory/Edges.json",
                      R"({"Class": "InventoryItemCollection", "items": ["Items/EdgeA", "Items/EdgeB", "Items/EdgeC"]})");
        content.Write("Resources/LevelFlowSettings.json", R"({"Class": "LevelFlowSettings", "levelSeries": "Series"})");
        content.Write("Resources/L0.json", R"({"Class": "LidoroLevel"})");
        content.Write("Resources/Series.json", R"({"Class": "LevelSeries", "Days": [{"Levels": ["L0"]}]})");
    }

    // The inventory on this content, with or without the edge collection.
    void Open(bool withEdges = true) {
        // The selectors are given no collection of their own, so they have to find one through
        // these keys. Leaving out the edge key is how a test gets a missing collection; the
        // closing braces end the map and the root object in both cases.
        content.Write("Resources/Inventory/Repository.json",
                      std::string(R"({"Class": "ItemCollectionRepository", "collectionsByType": {"DecorationsPool": "Inventory/Tiles")") +
                          (withEdges ? R"(, "EdgeMakingTilesProperties": "Inventory/Edges")" : "") + "}}");
        // The inventory made at start-up read another content folder.
        if (LidoroInventory* early = LidoroInventory::Instance()) Engine::DestroyNow(early->GetSceneObject());
        assets().SetContentRoot(content.Root());
        inventory = Engine::SceneObject::Create("Inventory")->AddComponent<LidoroInventory>();
        // Assertions of this kind need a function that returns void, so Open has to stay one.
        ASSERT_EQ(LidoroInventory::Instance(), inventory);
        // Runs after the initial unlocks were read, giving the unlock order B, A, C.
        inventory->Unlock(std::vector<std::shared_ptr<DisplayableInventoryItem>>{Item("TileC")});
        canvas = MakeCanvas("Hud");
        Step();
    }

    Engine::AssetDatabase& assets() { return runtime->GetService<Engine::AssetDatabase>(); }
    // Tests compare the returned pointers with those held by selectors, so they rely on repeated
    // loads of one path giving the same object.
    std::shared_ptr<DisplayableInventoryItem> Item(const std::string& name) { return assets().Load<DisplayableInventoryItem>("Items/" + name); }

    template <class TSelector>
    TSelector* MakeSelector() {
        // Built inactive and switched on last, so the selector is not active before its holder,
        // scroll and button template are set. The y of -800 is the resting position that the slide
        // test compares against.
        auto* strip = MakeElement(canvas->GetSceneObject(), "Strip", {0, -800}, {600, 200});
        strip->SetActive(false);
        auto* holder = MakeElement(strip, "Holder", {0, 0}, {600, 200})->GetComponent<Engine::RectTransform>();
        auto* scroll = strip->AddComponent<Engine::ScrollRect>();
        scroll->content = holder;
        auto* selector = strip->AddComponent<TSelector>();
        selector->Holder = holder;
        selector->ScrollRect = scroll;
        selector->ButtonTemplate = assets().template Load<Engine::Template>("UI/Item");
        strip->SetActive(true);
        return selector;
    }

    // Item names and padlocks of the strip, in holder order.
    template <class TSelector>
    std::vector<std::string> Strip(TSelector* selector) {
        std::vector<std::string> shown;
        Engine::SceneObject* holder = selector->Holder->GetSceneObject();
        for (std::size_t i = 0; i < holder->GetChildCount(); ++i) {
            auto* button = holder->GetChild(i)->GetComponent<SelectorButton>();
            // A replaced button can remain a child of the holder until the destroy queue runs, so
            // queued ones are not counted as shown.
            if (button == nullptr || button->GetSceneObject()->IsDestroyQueued()) continue;
            std::string name;
            // Finds the item by button identity. A button the selector has no entry for keeps an
            // empty name and so fails the comparison instead of being skipped.
            for (const auto& [data, ref] : selector->ButtonsForAvailableData()) {
                if (ref.Get() == button) name = data.Name();
            }
            shown.push_back(name + (button->LockIcon->IsEnabled() ? " (padlock)" : ""));
        }
        return shown;
    }

    ContentTests::TempContent content;
    LidoroInventory* inventory = nullptr;
    Engine::Canvas* canvas = nullptr;
};

TEST_F(TileAndEdgeSelectorTest, TilesShowOwnedOldestUnlockFirstThenTheLockedOnesInCollectionOrder) {
    Open();
    auto* tiles = MakeSelector<TileSelector>();
    EXPECT_FALSE(inventory->IsViewed(Item("TileC").get()));
    tiles->StartRoutine(tiles->SetupDataCoroutineForHouse(nullptr));
    StepSeconds(0.4);
    // B and A come from the initial inventory and C from Open, so owned tiles follow unlock order
    // and not the A, B, C of the collection. D and E were never unlocked and keep collection order
    // behind them.
    EXPECT_EQ(Strip(tiles), (std::vector<std::string>{"TileB", "TileA", "TileC", "TileD (padlock)", "TileE (padlock)"}));
    // Building the strip is the player seeing the new tile; locked ones stay unseen.
    EXPECT_TRUE(inventory->IsViewed(Item("TileC").get()));
    EXPECT_FALSE(inventory->IsViewed(Item("TileD").get()));
    EXPECT_FALSE(inventory->IsViewed(Item("TileE").get()));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TileAndEdgeSelectorTest, EdgesKeepCollectionOrderWithLockedOnesMixedIn) {
    Open();
    auto* edges = MakeSelector<EdgeMakingSelector>();
    std::vector<std::string> picked;
    // Attached before the setup so that a preselection made during the build would be caught.
    edges->ItemSelected.AddListener([&](DisplayableSelectorData d) { picked.push_back(d.Name()); });
    edges->StartRoutine(edges->SetupDataCoroutineForHouse(nullptr));
    StepSeconds(0.4);
    // Only EdgeB is owned, yet it stays second. With the tile strip's ordering it would have moved
    // to the front.
    EXPECT_EQ(Strip(edges), (std::vector<std::string>{"EdgeA (padlock)", "EdgeB", "EdgeC (padlock)"}));
    EXPECT_TRUE(picked.empty());  // edges are never preselected
}

TEST_F(TileAndEdgeSelectorTest, APreselectingTileStripPicksTheFirstOwnedTileOnEveryBuild) {
    Open();
    auto* tiles = MakeSelector<TileSelector>();
    tiles->ShouldPreselect = true;
    std::vector<std::string> picked;
    tiles->ItemSelected.AddListener([&](DisplayableSelectorData d) { picked.push_back(d.Name()); });
    tiles->StartRoutine(tiles->SetupDataCoroutineForHouse(nullptr));
    StepSeconds(0.4);
    // The second build selects the same tile again and still raises the event, hence two entries
    // in the list below.
    tiles->SetupDataForHouse(nullptr);
    EXPECT_EQ(picked, (std::vector<std::string>{"TileB", "TileB"}));
    ASSERT_TRUE(tiles->SelectedData().has_value());
    EXPECT_EQ(tiles->SelectedData()->Item, Item("TileB"));
}

TEST_F(TileAndEdgeSelectorTest, LeavingHidesAtOnceAndANewEntryKeepsItsStrip) {
    Open();
    auto* tiles = MakeSelector<TileSelector>();
    auto* rect = tiles->GetSceneObject()->GetComponent<Engine::RectTransform>();
    tiles->StartRoutine(tiles->SetupDataCoroutineForHouse(nullptr));
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, -800.0f);
    tiles->StartRoutine(tiles->ClearDataCoroutine());
    // No step runs between starting the routine and this check, so the move from -800 to -200 and
    // the emptying of the buttons must happen in the part of the routine that runs before its
    // first wait.
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, -200.0f);
    EXPECT_TRUE(tiles->ButtonsForAvailableData().empty());
    StepSeconds(0.1);
    tiles->StartRoutine(tiles->SetupDataCoroutineForHouse(nullptr));  // re-entry before the old slide-out ended
    // Long enough for leftovers of the interrupted exit to show. If the old routine still acted,
    // it could move the strip away from -800 or clear the five new buttons.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, -800.0f);
    EXPECT_EQ(Strip(tiles).size(), 5u);
}

TEST_F(TileAndEdgeSelectorTest, ScrollingToAnItemPutsItInTheMiddleOfFiveSlots) {
    Open();
    struct Case {
        int index, count;
        float expected;
    };
    // The expected values fit (index - 2) / (count - 5), clamped to 0..1. Item 4 of 9 gives 2 / 4
    // = 0.5, item 8 of 9 gives 6 / 4 and is cut to 1, and an index of -1 is cut to 0. With five
    // items or fewer the answer is 0, which avoids dividing by zero at exactly five.
    for (const Case& c : {Case{2, 9, 0.0f}, Case{4, 9, 0.5f}, Case{6, 9, 1.0f}, Case{8, 9, 1.0f}, Case{0, 9, 0.0f},
                          Case{-1, 9, 0.0f}, Case{3, 5, 0.0f}, Case{4, 5, 0.0f}, Case{1, 3, 0.0f}, Case{3, 6, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.count);
        EXPECT_FLOAT_EQ(SelectorDataLists::MiddleSlotPosition(c.index, c.count), c.expected);
    }
    // Five tiles fit the view: the scroll stays at its start, never at a position that is not a number.
    auto* tiles = MakeSelector<TileSelector>();
    tiles->StartRoutine(tiles->SetupDataCoroutineForHouse(nullptr));
    StepSeconds(0.4);
    // Makes the holder twice as wide as the 600 strip, so there is room to scroll. A position of 0
    // then comes from the slot calculation for five items and not from having nowhere to go.
    tiles->Holder->SetSizeDelta({1200.0f, 200.0f});
    Step();
    tiles->ScrollToItem(Item("TileE").get());
    StepSeconds(1.2);
    const float position = tiles->ScrollRect->GetHorizontalNormalizedPosition();
    EXPECT_FLOAT_EQ(position, 0.0f);
}

TEST_F(TileAndEdgeSelectorTest, AMissingCollectionIsNamedAndLeavesAnEmptyStrip) {
    Open(false);
    auto* edges = MakeSelector<EdgeMakingSelector>();
    edges->StartRoutine(edges->SetupDataCoroutineForHouse(nullptr));
    StepSeconds(0.4);
    EXPECT_TRUE(Strip(edges).empty());
    const auto errors = Errors();
    // Exactly one error, so the failed lookup is reported once and building the empty strip adds
    // nothing to it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Selector: no item collection \"EdgeMakingTilesProperties\" in the inventory's collection repository");
}

TEST(DisplayableSelectorDataTest, EqualityAndHashFollowTheItemOnlyAndTheNameIsTheAssetName) {
    auto a = std::make_shared<DisplayableInventoryItem>();
    a->SetName("Blue");
    a->UniqueId = "tile-blue";
    auto b = std::make_shared<DisplayableInventoryItem>();
    b->UniqueId = "tile-blue";  // same id, other object
    // The first two share an item and differ in lock, the third has an equal id but another
    // object. Identity is therefore the item pointer: an entry still matches itself after its lock
    // changes, while equal UniqueId text is not enough. Equal values need equal hashes to work as
    // keys in hashed containers; unequal hashes are not demanded for the third, since collisions
    // are allowed.
    const DisplayableSelectorData free(a, SelectorLockType::None), locked(a, SelectorLockType::Progression), other(b, SelectorLockType::None);
    EXPECT_EQ(free, locked);
    EXPECT_EQ(free.Hash(), locked.Hash());
    EXPECT_FALSE(free == other);
    EXPECT_EQ(free.Name(), "Blue");
    EXPECT_EQ(locked.LockType(), SelectorLockType::Progression);
}

}  // namespace
