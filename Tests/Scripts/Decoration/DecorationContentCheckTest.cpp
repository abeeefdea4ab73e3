/*
 * Writes small content folders and compares the messages of the content check with the ones each
 * folder should cause. One test varies only the number of decoration places in a house, around the
 * limit of eight. The other builds a chain from scene to item collection, locator, decoration and
 * template, with some links broken on purpose. Both compare the number of messages as well as
 * their text, so everything else in a folder has to be valid or an unrelated message would fail
 * the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Content/ContentCheck.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"

namespace {

// Builds a house with one category holding the given number of places, spaced along the first
// axis. For 2 the list is {"Position": [0, 0, 0]}, {"Position": [1, 0, 0]}; for 0 it is empty,
// though the category entry is still there.
std::string HouseWith(int places) {
    std::string positions;
    for (int i = 0; i < places; ++i) positions += std::string(i == 0 ? "" : ", ") + "{\"Position\": [" + std::to_string(i) + ", 0, 0]}";
    return R"({"Class": "House", "DecorationCategoryPositions": [{"Category": "Items/Plants", "Positions": [)" + positions + "]}]}";
}

// A house with decoration places but fewer than eight could never reach confirm by count: the
// check names the house and the field. No places at all (a house without decorating) is fine.
TEST(DecorationContentCheckTest, AHouseWithFewerThanEightPlacesIsListed) {
    // 7 and 8 sit on either side of the limit, while 0 is the exception below it that passes.
    struct Case {
        int places;
        bool listed;
    } cases[] = {{0, false}, {1, true}, {7, true}, {8, false}, {12, false}};
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        // A new folder and log for each case, so no file or message carries over from the one
        // before.
        ContentTests::TempContent content;
        content.Write("Scenes/SceneList.json", R"({"Scenes": []})");
        // The house names this item as its category, so the file must exist for the place count to
        // be the only possible complaint.
        content.Write("Resources/Items/Plants.json", R"({"Class": "DisplayableInventoryItem", "UniqueId": "Plants"})");
        content.Write("Resources/Data/Houses/Small.json", HouseWith(c.places));
        const std::vector<std::string> problems = Engine::ContentCheck::Run(content.Root());
        ASSERT_EQ(problems.size(), c.listed ? 1u : 0u) << c.places << " places";
        if (!c.listed) continue;
        EXPECT_NE(problems[0].find("Data/Houses/Small"), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("DecorationCategoryPositions"), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(std::to_string(c.places) + " decoration places in all"), std::string::npos) << problems[0];
    }
}

// A decoration address that the locator does not resolve, in a decoration or in a tab's
// collection, is listed by file and key; the good decoration and item are not.
TEST(DecorationContentCheckTest, UnresolvedDecorationAddressesAreListedByFileAndKey) {
    TestSupport::LogCapture log;
    ContentTests::TempContent content;
    content.Write("Scenes/SceneList.json", R"({"Scenes": []})");
    content.Write("Resources/Models/Box.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // The three object fields refer to the child with Id 2, and its mesh to the triangle above, so
    // the template resolves in full.
    content.Write("Resources/Decorations/Box.json", R"({"Class": "Template", "Root": {"Name": "Box", "Components": [
        {"Class": "DecorationAsset", "PlaceholderObject": 2, "PlacedObject": 2, "EraseMark": 2}],
        "Children": [{"Name": "Ghost", "Id": 2, "Components": [{"Class": "MeshFilter", "Mesh": "Models/Box"}, {"Class": "MeshRenderer"}]}]}})");
    // Each address used below gets an item file, Unregistered and Stray included, so their
    // failures come from the locator and not from a missing item.
    for (const char* item : {"Good", "GoodAsset", "Lost", "Wrong", "Unregistered", "Stray"})
        content.Write(std::string("Resources/Items/") + item + ".json", std::string(R"({"Class": "DisplayableInventoryItem", "UniqueId": ")") + item + "\"}");
    content.Write("Resources/Data/GoodAsset.json",
                  R"({"Class": "DecorationAssetObject", "Address": "Items/GoodAsset", "DecorationAsset": "Decorations/Box"})");
    // Writes Data/<name>, a decoration whose own address is Items/<name> and whose asset is looked
    // up at Items/<asset>.
    const auto decoration = [&](const std::string& name, const std::string& asset) {
        content.Write("Resources/Data/" + name + ".json",
                      R"({"Class": "Decoration", "Address": "Items/)" + name + R"(", "DecorationAsset": "Items/)" + asset + "\"}");
    };
    decoration("Good", "GoodAsset");
    decoration("Lost", "Unregistered");  // the address is registered nowhere
    decoration("Wrong", "Good");         // the address leads to a decoration, not its template's holder
    std::string locator;
    // Pairs of address and location, both without their folder. Unregistered is left out, and
    // Stray points to Data/Missing, which is not written, giving one address with no entry and one
    // whose entry leads nowhere.
    for (const auto& [address, location] : std::vector<std::pair<std::string, std::string>>{
             {"Good", "Good"}, {"GoodAsset", "GoodAsset"}, {"Lost", "Lost"}, {"Wrong", "Wrong"}, {"Stray", "Missing"}}) {
        locator += std::string(locator.empty() ? "" : ", ") + R"({"location": "Data/)" + location + R"(", "type": "DataAsset", "address": "Items/)" +
                   address + "\"}";
    }
    content.Write("Resources/ResourceLocator.json", R"({"Class": "ResourceLocator", "locationsForAssets": [)" + locator + "]}");
    // The position in this list appears in the messages: Good is items[0] and passes, Unregistered
    // is items[1] and Stray is items[2].
    content.Write("Resources/Inventory/Pool.json",
                  R"({"Class": "InventoryItemCollection", "items": ["Items/Good", "Items/Unregistered", "Items/Stray"]})");
    // The scene list above is empty, yet the messages expected for the collection are filed under
    // this scene, whose selector refers to it.
    content.Write("Scenes/Main.json", R"({"Objects": [{"Name": "Strip", "Components": [
        {"Class": "DecorationSelector", "DecorationCategoryCollection": "Inventory/Pool"}]}]})");

    const std::vector<std::string> problems = Engine::ContentCheck::Run(content.Root());
    // Each row holds the file and then the key with its reason; both must occur in one and the
    // same message.
    const std::vector<std::vector<std::string>> expected = {
        {"Data/Lost", "DecorationAsset: address Items/Unregistered is not registered with the resource locator"},
        {"Data/Wrong", "DecorationAsset: address Items/Good leads to Data/Good, which is no DecorationAssetObject"},
        {"Scenes/Main", "DecorationCategoryCollection: Inventory/Pool: items[1]: address Items/Unregistered is not registered"},
        {"Scenes/Main", "DecorationCategoryCollection: Inventory/Pool: items[2]: address Items/Stray leads to Data/Missing, which is no file"},
    };
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    // The exact count is what shows that Good and GoodAsset are not listed. On failure, all
    // messages are printed together.
    ASSERT_EQ(problems.size(), expected.size()) << all;
    for (const auto& e : expected) {
        // Searches the whole list for each row, so the order in which the check reports does not
        // matter.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(e[0]) != std::string::npos && p.find(e[1]) != std::string::npos;
        });
        EXPECT_TRUE(found) << e[0] << " / " << e[1] << " not in:\n" << all;
    }
}

}  // namespace
