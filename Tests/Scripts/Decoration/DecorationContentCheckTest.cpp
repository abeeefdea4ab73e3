#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/ContentCheck.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"

namespace {

std::string HouseWith(int places) {
    std::string positions;
    for (int i = 0; i < places; ++i) positions += std::string(i == 0 ? "" : ", ") + "{\"Position\": [" + std::to_string(i) + ", 0, 0]}";
    return R"({"Class": "House", "DecorationCategoryPositions": [{"Category": "Items/Plants", "Positions": [)" + positions + "]}]}";
}

// A house with decoration places but fewer than eight could never reach confirm by count: the
// check names the house and the field. No places at all (a house without decorating) is fine.
TEST(DecorationContentCheckTest, AHouseWithFewerThanEightPlacesIsListed) {
    struct Case {
        int places;
        bool listed;
    } cases[] = {{0, false}, {1, true}, {7, true}, {8, false}, {12, false}};
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        ContentTests::TempContent content;
        content.Write("Scenes/SceneList.json", R"({"Scenes": []})");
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

}  // namespace
