/*
 * Checks which decorations a DecorationSelector offers, in what order and with which locks, and
 * how DecorationTabs joins two such strips. The fixture writes a small content folder from kDecos,
 * points the asset database at it, and only then creates the inventory and loads the house, so
 * those loads read this content. Tests build a strip with MakeSelector, run its setup for the
 * house and compare the reported names. Placed boxes from PlacedAt are passed to a second setup to
 * show how taken places shorten the list and affect the selection.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Tests/Scripts/Selectors/SelectorButtonTemplate.h"
#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/Destroy.h"
#include "Scripts/Decoration/DecorationAsset.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Selectors/DecorationSelector.h"
#include "Scripts/Selectors/DecorationTabButton.h"
#include "Scripts/Selectors/DecorationTabs.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Kerno/UI/UiFixture.h"

namespace {

using Ombrix::Corvel::Inventory::DisplayableInventoryItem;
using Ombrix::Corvel::UI::DisplayableSelectorData;


// Two triangles are enough here, because their corners already reach the extremes of the box: x
// and z from -0.5 to 0.5, y from 0 to 1. That matches the LocalBoundsCenter of (0, 0.5, 0) and the
// extents of 0.5 written for each decoration below, so change them together.
const char* kCube = R"(v -0.5 0 -0.5
v 0.5 0 -0.5
v 0.5 1 -0.5
v -0.5 1 -0.5
v -0.5 0 0.5
v 0.5 0 0.5
v 0.5 1 0.5
v -0.5 1 0.5
f 1 2 3
f 5 7 6
)";

// Decorations in categories A, B and C (listed in the order B, A; C is not listed) and D (which
// the house has no places for). The house has one place for A at x = 0, two for B and one for C.
// D7's template has no mesh renderer under its ghost: it could never be placed.
struct Deco {
    const char* name;
    // Stem of the category's item file: "CatB" becomes "Items/CatB", which must match the spelling
    // in Order.json and House.json.
    const char* category;
    // Puts the item in InitialUnlockedInventoryItems; the others end up in the strip as locked or
    // not at all.
    bool owned;
    // Stem of the template, "Box" or "Bare", reached through the matching "Address" item and not
    // by a direct path.
    const char* asset;
};
// The array order is also the collection order. It is mixed on purpose for the sorting checks: D3
// comes third here but first in the strip, and locked D2 comes before owned D4 here but after it
// there.
const Deco kDecos[] = {{"D1", "CatB", true, "Box"}, {"D2", "CatA", false, "Box"}, {"D3", "CatC", true, "Box"},
                       {"D4", "CatA", true, "Box"}, {"D5", "CatB", false, "Box"}, {"D6", "CatD", true, "Box"},
                       {"D7", "CatA", true, "Bare"}};

class DecorationSelectorTest : public KernoTests::UiFixture {
protected:
    DecorationSelectorTest() {
        static const unsigned char white[4] = {255, 255, 255, 255};
        content.WritePng("Resources/Textures/Icon.png", 1, 1, white);
        content.Write("Resources/UI/Item.json", SelectorTests::kSelectorButtonTemplate);
        content.Write("Resources/Models/Box.obj", kCube);
        // The numbers 2, 3 and 4 in the DecorationAsset fields refer to the children carrying
        // those Ids, so an Id changed in one place must change in the other. Ghost and Placed each
        // have their own mesh renderer.
        content.Write("Resources/Decorations/Box.json", R"({"Class": "Template", "Root": {"Name": "Box", "Components": [
            {"Class": "DecorationAsset", "PlaceholderObject": 2, "PlacedObject": 3, "EraseMark": 4}],
          "Children": [
            {"Name": "Ghost", "Id": 2, "Components": [{"Class": "MeshFilter", "Mesh": "Models/Box"}, {"Class": "MeshRenderer"}]},
            {"Name": "Placed", "Id": 3, "Components": [{"Class": "MeshFilter", "Mesh": "Models/Box"}, {"Class": "MeshRenderer"}]},
            {"Name": "Mark", "Id": 4}]}})");
        // All three fields point at the one child, so each reference resolves, but that child has
        // no mesh filter or renderer. This is what makes D7 fail on its ghost and not on a missing
        // object.
        content.Write("Resources/Decorations/Bare.json", R"({"Class": "Template", "Root": {"Name": "Bare", "Components": [
            {"Class": "DecorationAsset", "PlaceholderObject": 2, "PlacedObject": 2, "EraseMark": 2}],
          "Children": [{"Name": "Ghost", "Id": 2}]}})");
        content.Write("Resources/InventorySettings.json",
                      R"({"Class": "InventorySettings", "initialInventory": "Inventory/Initial", "itemCollectionRepository": "Inventory/Repository"})");
        // The map can stay empty because MakeSelector hands the decoration collection to the
        // selector directly.
        content.Write("Resources/Inventory/Repository.json", R"({"Class": "ItemCollectionRepository", "collectionsByType": {}})");
        std::string owned, collection, locator;
        // Each template is reached in steps: a decoration names "Items/BoxAddress", the locator
        // maps that address to "Data/BoxAsset", and the DecorationAssetObject there names
        // "Decorations/Box". A break in one link leaves the decorations using it without a
        // template.
        for (const char* a : {"Box", "Bare"}) {
            const std::string name = a;
            content.Write("Resources/Items/" + name + "Address.json", R"({"Class": "DisplayableInventoryItem", "UniqueId": ")" + name + "\"}");
            content.Write("Resources/Data/" + name + "Asset.json", R"({"Class": "DecorationAssetObject", "Address": "Items/)" + name +
                                                                      R"(Address", "DecorationAsset": "Decorations/)" + name + "\"}");
            locator += std::string(locator.empty() ? "" : ", ") + R"({"location": "Data/)" + name + R"(Asset", "type": "DataAsset", "address": "Items/)" +
                       name + "Address\"}";
        }
        for (const Deco& d : kDecos) {
            const std::string name = d.name;
            content.Write("Resources/Items/" + name + ".json",
                          R"({"Class": "DisplayableInventoryItem", "Icon": "Textures/Icon", "UniqueId": "id-)" + name + "\"}");
            content.Write("Resources/Data/" + name + ".json", R"({"Class": "Decoration", "Address": "Items/)" + name +
                                                                  R"(", "DecorationCategory": "Items/)" + d.category +
                                                                  R"(", "DecorationAsset": "Items/)" + d.asset +
                                                                  R"(Address", "LocalBoundsCenter": [0, 0.5, 0], "LocalBoundsExtents": [0.5, 0.5, 0.5]})");
            // The separator is added only once the list has content, which keeps the JSON valid
            // without a leading or trailing comma. The owned list becomes D1, D3, D4, D6 and D7,
            // while the collection below receives all seven.
            if (d.owned) owned += std::string(owned.empty() ? "" : ", ") + "\"Items/" + name + "\"";
            collection += std::string(collection.empty() ? "" : ", ") + "\"Items/" + name + "\"";
            locator += std::string(locator.empty() ? "" : ", ") + R"({"location": "Data/)" + name + R"(", "type": "DataAsset", "address": "Items/)" +
                       name + "\"}";
        }
        for (const char* c : {"CatA", "CatB", "CatC", "CatD"}) {
            content.Write(std::string("Resources/Items/") + c + ".json", std::string(R"({"Class": "DisplayableInventoryItem", "UniqueId": ")") + c + "\"}");
        }
        content.Write("Resources/Inventory/Initial.json", R"({"Class": "InitialInventory", "InitialUnlockedInventoryItems": [)" + owned + "]}");
        content.Write("Resources/Inventory/Decorations.json", R"({"Class": "InventoryItemCollection", "items": [)" + collection + "]}");
        content.Write("Resources/ResourceLocator.json", R"({"Class": "ResourceLocator", "locationsForAssets": [)" + locator + "]}");
        content.Write("Resources/Settings/Order.json", R"({"Class": "DecorationSelectorSettings", "CategoryOrder": ["Items/CatB", "Items/CatA"]})");
        content.Write("Resources/Data/House.json", R"({"Class": "House", "DecorationCategoryPositions": [
            {"Category": "Items/CatA", "Positions": [{"Position": [0, 0, 0]}]},
            {"Category": "Items/CatB", "Positions": [{"Position": [3, 0, 0]}, {"Position": [6, 0, 0]}]},
            {"Category": "Items/CatC", "Positions": [{"Position": [-3, 0, 0]}]}]})");
        content.Write("Resources/LevelFlowSettings.json", R"({"Class": "LevelFlowSettings", "levelSeries": "Series"})");
        content.Write("Resources/L0.json", R"({"Class": "LidoroLevel"})");
        content.Write("Resources/Series.json", R"({"Class": "LevelSeries", "Days": [{"Levels": ["L0"]}]})");
        // An inventory that already exists was made before this content was in place. It is
        // destroyed at once, not queued, so that it is gone before the new one is added below.
        if (LidoroInventory* early = LidoroInventory::Instance()) Engine::DestroyNow(early->GetSceneObject());
        // Comes after the last write and before the first load: the inventory, the house and the
        // selectors' assets are all read from this root.
        assets().SetContentRoot(content.Root());
        Engine::SceneObject::Create("Inventory")->AddComponent<LidoroInventory>();
        canvas = MakeCanvas("Hud");
        house = assets().Load<House>("Data/House");
        Step();
    }

    Engine::AssetDatabase& assets() { return runtime->GetService<Engine::AssetDatabase>(); }

    // The strip is inactive while the selector is added and its fields are set, so the component
    // is never active with a missing holder, template or collection. Under an inactive parent, as
    // in the tabs test, it stays inactive in the hierarchy until that parent is switched on.
    DecorationSelector* MakeSelector(Engine::SceneObject* parent) {
        auto* strip = MakeElement(parent, "Strip", {0, -800}, {600, 200});
        strip->SetActive(false);
        auto* holder = MakeElement(strip, "Holder", {0, 0}, {600, 200})->GetComponent<Engine::RectTransform>();
        auto* selector = strip->AddComponent<DecorationSelector>();
        selector->Holder = holder;
        selector->ButtonTemplate = assets().Load<Engine::Template>("UI/Item");
        selector->DecorationSelectorSettings = assets().Load<DecorationSelectorSettings>("Settings/Order");
        selector->DecorationCategoryCollection = assets().Load<Ombrix::Corvel::Inventory::InventoryItemCollection>("Inventory/Decorations");
        strip->SetActive(true);
        return selector;
    }

    // Folds order and lock state into one list of strings, so a single comparison covers both. Any
    // lock type other than None counts as locked.
    static std::vector<std::string> Names(const std::vector<DisplayableSelectorData>& data) {
        std::vector<std::string> out;
        for (const auto& d : data) out.push_back(d.Name() + (d.LockType() == Ombrix::Corvel::UI::SelectorLockType::None ? "" : " (locked)"));
        return out;
    }

    // A placed box decoration at x under a decorations holder at the origin.
    DecorationAsset* PlacedAt(float x) {
        // The parent is created on first use and shared by later calls. Whoever destroys it must
        // also set the field back to null, or the next call would instantiate under a destroyed
        // object.
        if (decorations == nullptr) decorations = Engine::SceneObject::Create("Decorations");
        Engine::SceneObject* o = assets().Load<Engine::Template>("Decorations/Box")->Instantiate(decorations, false);
        auto* d = o->GetComponent<DecorationAsset>();
        DecorationPosition p;
        p.Position = {x, 0.0f, 0.0f};
        d->SetPosition(p);
        return d;
    }

    // Declared before house, so by C++ destruction order the fixture's reference to the loaded
    // house is released before this object goes.
    ContentTests::TempContent content;
    Engine::Canvas* canvas = nullptr;
    Engine::SceneObject* decorations = nullptr;
    std::shared_ptr<House> house;
};

TEST_F(DecorationSelectorTest, UnlockedByCategoryOrderWithUnlistedCategoriesFirstThenLockedAndNothingTheHouseHasNoPlaceFor) {
    TestSupport::LogCapture log;
    DecorationSelector* selector = MakeSelector(canvas->GetSceneObject());
    selector->StartRoutine(selector->SetupDataCoroutineForHouse(house.get()));
    StepSeconds(0.5);
    // Owned ones come first: D3 from unlisted C, then D1 from B and D4 from A. The locked ones
    // repeat the category order with D5 from B and D2 from A. D6 drops out because the house has
    // no CatD entry, and D7 because its ghost has no renderer.
    EXPECT_EQ(Names(selector->AvailableData()), (std::vector<std::string>{"D3", "D1", "D4", "D5 (locked)", "D2 (locked)"}));
    EXPECT_EQ(Names(selector->LastData()), Names(selector->AvailableData()));
    // A decoration whose ghost has no box is left out: its asset's file and field are named when
    // it loads, and the strip names the item once, however often it is built.
    selector->SetupDataForHouse(house.get(), {});
    const std::vector<std::string> errors = log.Messages(Engine::LogLevel::Error);
    // Two is the total after both builds: one error from loading the asset and one from the strip.
    // A strip that reported D7 on each build would bring it to three.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("Data/BareAsset.json: DecorationAsset: the template has no mesh renderer under its PlaceholderObject"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("item D7 is not offered: the template has no mesh renderer under its PlaceholderObject"), std::string::npos)
        << errors[1];
}

TEST_F(DecorationSelectorTest, ARefreshRaisesTheSelectionAgainOrRaisesItAsGone) {
    struct Case {
        const char* selected;
        // Needs at least one entry, since the trace message reads placedAt[0] and the clean-up
        // expects PlacedAt to have created the parent.
        std::vector<float> placedAt;
        std::vector<std::string> offered;
        std::optional<std::string> raised;  // nullopt: not raised; "": raised with no item
    } cases[] = {
        // The only place of A taken: A's decorations go; D1 is still offered and raised again.
        {"D1", {0.0f}, {"D3", "D1", "D5 (locked)"}, "D1"},
        // The selected D4 is gone with its category: raised with no item.
        {"D4", {0.0f}, {"D3", "D1", "D5 (locked)"}, ""},
        // One of B's two places taken: the list keeps its length, nothing is rebuilt or raised.
        {"D1", {3.0f}, {"D3", "D1", "D4", "D5 (locked)", "D2 (locked)"}, std::nullopt},
        // A decoration overlapping a place by less than a tenth of the size leaves it free.
        {"D4", {0.9f}, {"D3", "D1", "D4", "D5 (locked)", "D2 (locked)"}, std::nullopt},
    };
    // Works through the fourth case as an example: a box at 0.9 spans 0.4 to 1.4 and the place at
    // 0 spans -0.5 to 0.5, so they share about 0.1 of a width of 1, and category A stays on offer.
    // In the first case the box sits exactly on that place, and D4 and D2 disappear.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + " with " + std::to_string(c.placedAt.size()) + " placed at " + std::to_string(c.placedAt[0]));
        auto* page = MakeElement(canvas->GetSceneObject(), "Page", {0, 0}, {600, 400});
        DecorationSelector* selector = MakeSelector(page);
        selector->StartRoutine(selector->SetupDataCoroutineForHouse(house.get()));
        StepSeconds(0.5);
        for (const auto& d : selector->AvailableData()) {
            // A name that is not on offer would select nothing, which the assertion after the loop
            // turns into a failure before the refresh is tried.
            if (d.Name() == c.selected) selector->SelectData(d);
        }
        ASSERT_TRUE(selector->SelectedData().has_value());
        std::vector<std::string> raised;
        // Added after the first selection, so only what the refresh raises is recorded. An event
        // without an item is stored as an empty string, which keeps "raised with nothing" apart
        // from "not raised".
        selector->ItemSelected.AddListener([&](DisplayableSelectorData d) { raised.push_back(d.Item ? d.Name() : ""); });
        std::vector<DecorationAsset*> placed;
        for (float x : c.placedAt) placed.push_back(PlacedAt(x));
        selector->SetupDataForHouse(house.get(), placed);
        EXPECT_EQ(Names(selector->AvailableData()), c.offered);
        EXPECT_EQ(Names(selector->LastData()), c.offered);
        if (c.raised) EXPECT_EQ(raised, std::vector<std::string>{*c.raised});
        else EXPECT_TRUE(raised.empty());
        // Page and decorations go before the next case, which then starts with a new selector, no
        // selection and all places free.
        Engine::DestroyNow(page);
        Engine::DestroyNow(decorations);
        decorations = nullptr;
    }
}

TEST_F(DecorationSelectorTest, TabsRaiseTabChangedOnlyWhenThePageChangesAndPassOnBothStripsPicks) {
    auto* panel = MakeElement(canvas->GetSceneObject(), "Tabs", {0, 0}, {600, 400});
    // Stays inactive until the tabs, both strips and both buttons are wired to each other, because
    // activation is when the starting page is shown.
    panel->SetActive(false);
    auto* poolPage = MakeElement(panel, "PoolPage", {0, 0}, {600, 400});
    auto* yardPage = MakeElement(panel, "YardPage", {0, 0}, {600, 400});
    auto* tabs = panel->AddComponent<DecorationTabs>();
    tabs->PoolCanvas = poolPage->AddComponent<Engine::Canvas>();
    tabs->YardCanvas = yardPage->AddComponent<Engine::Canvas>();
    tabs->PoolSelector = MakeSelector(poolPage);
    tabs->YardSelector = MakeSelector(yardPage);
    DecorationTabButton* buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* o = MakeElement(panel, i == 0 ? "PoolTab" : "YardTab", {0, 0}, {100, 50});
        buttons[i] = o->AddComponent<DecorationTabButton>();
        buttons[i]->Tabs = tabs;
        buttons[i]->IsPoolTab = i == 0;
        buttons[i]->Image = o->AddComponent<Engine::Image>();
        buttons[i]->ActiveColor = Engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        buttons[i]->InactiveColor = Engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
    }
    // Green is 0 in the active colour and 0.5 in the inactive one, so this one channel tells them
    // apart. Both values are exact in floating point, which makes the equality test sound.
    const auto lit = [&](int i) { return buttons[i]->Image->GetColor().g == 0.0f; };
    panel->SetActive(true);
    EXPECT_TRUE(tabs->IsPoolShowing());
    EXPECT_FALSE(tabs->YardCanvas->IsEnabled());
    int changes = 0;
    std::vector<std::string> picks;
    // The listeners are added after activation, so showing the first page is not counted as a
    // change.
    tabs->TabChanged.AddListener([&] { ++changes; });
    tabs->ItemSelected.AddListener([&](DisplayableSelectorData d) { picks.push_back(d.Name()); });
    tabs->LockedItemSelected.AddListener([&](DisplayableSelectorData d) { picks.push_back(d.Name() + " (locked)"); });
    const struct {
        bool pool;
        // Running total, not a per-step count: choosing the page already showing leaves it alone,
        // so the sequence goes 0, 1, 1, 2, 2.
        int changesAfter;
    } steps[] = {{true, 0}, {false, 1}, {false, 1}, {true, 2}, {true, 2}};
    for (const auto& s : steps) {
        if (s.pool) tabs->PoolSelected();
        else tabs->YardSelected();
        EXPECT_EQ(changes, s.changesAfter);
        EXPECT_EQ(tabs->IsPoolShowing(), s.pool);
        // Unequal states mean exactly one of the two canvases is enabled.
        EXPECT_NE(tabs->PoolCanvas->IsEnabled(), tabs->YardCanvas->IsEnabled());
        EXPECT_EQ(lit(0), s.pool) << "the showing page's button is lit";
        EXPECT_EQ(lit(1), !s.pool);
    }
    tabs->StartRoutine(tabs->SetupDataCoroutineForHouse(house.get()));
    StepSeconds(0.5);
    tabs->PoolSelector->SelectData(tabs->PoolSelector->AvailableData().front());
    // The pool page is showing after the last step, so this pick comes from the hidden strip and
    // must still be passed on. The last entry is locked D2, which arrives through
    // LockedItemSelected, while the first entry, D3, arrives through ItemSelected.
    tabs->YardSelector->SelectData(tabs->YardSelector->AvailableData().back());
    EXPECT_EQ(picks, (std::vector<std::string>{"D3", "D2 (locked)"}));
    EXPECT_TRUE(tabs->OffersAnything());
}

}  // namespace
