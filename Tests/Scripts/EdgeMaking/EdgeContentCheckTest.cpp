/*
 * Feeds small hand-written content folders to the content check and compares what it reports. Each
 * case writes one tile set or settings file next to an empty scene list, then expects either no
 * problem or exactly one that names the file and the field at fault. The tile sets come from a
 * helper that fills in the second stone and the waves, so a case shows only the part it varies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/ContentCheck.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"

namespace {

// A tile set of two stones, the second given by `second`, laid in `waves`.
std::string TileSet(const std::string& second, const std::string& waves) {
    // The numbers tie entries to objects: 10 and 11 are the first stone's object and renderer, 12
    // and 13 the second's. The second entry is pasted in as a whole JSON object, so a case can
    // leave one of its fields out.
    return R"({"Class": "Template", "Root": {"Name": "Pool", "Children": [{"Name": "EdgeTiles", "Components": [
        {"Class": "EdgeMakingTilesAsset", "edgeMakingTiles": [{"TileTransform": 10, "MeshRenderer": 11}, )" + second +
           R"(], "tileWaves": )" + waves + R"(}], "Children": [
        {"Name": "EdgeTile00", "Id": 10, "Components": [{"Class": "MeshRenderer", "Id": 11}]},
        {"Name": "EdgeTile01", "Id": 12, "Components": [{"Class": "MeshRenderer", "Id": 13}]}]}]}})";
}

// Each problem of a tile set or the laying settings names the file and the field.
TEST(EdgeContentCheckTest, BadTileSetsAndSettingsAreListedByFileAndField) {
    // Two tiles make 0 and 1 the valid indexes, which is why the case with index 2 is the first
    // one out of range.
    const std::string good = R"({"TileTransform": 12, "MeshRenderer": 13})";
    struct Case {
        std::string file, json;
        const char* problem;  // null: no problem
    } cases[] = {
        {"Resources/Models/Pool.json", TileSet(good, R"([{"TileIndexes": [0]}, {"TileIndexes": [1]}])"), nullptr},
        {"Resources/Models/Pool.json", TileSet(good, R"([{"TileIndexes": [0]}, {"TileIndexes": [2]}])"),
         "tileWaves[1].TileIndexes[0]: tile index 2 is out of range (2 tiles)"},
        {"Resources/Models/Pool.json", TileSet(R"({"TileTransform": 12})", R"([{"TileIndexes": [0, 1]}])"),
         "edgeMakingTiles[1].MeshRenderer: the tile has no renderer"},
        {"Resources/Models/Pool.json", TileSet(R"({"MeshRenderer": 13})", R"([{"TileIndexes": [0]}])"),
         "edgeMakingTiles[1].TileTransform: no tile object"},
        {"Resources/Settings/EdgeMakingSettings.json", R"({"Class": "EdgeMakingSettings", "delayBetweenLayingTiles": -1})",
         "delayBetweenLayingTiles: must be 0 or more seconds"},
        {"Resources/Settings/EdgeMakingSettings.json",
         R"({"Class": "EdgeMakingSettings", "layingTweenData": [{"TweenType": "Scale", "Duration": -0.5, "FloatValue": 1}]})",
         "layingTweenData[0].Duration: must be 0 or more seconds"},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        ContentTests::TempContent content;
        // An empty scene list gives the check the file it starts from without adding anything of
        // its own to the problems.
        content.Write("Scenes/SceneList.json", R"({"Scenes": []})");
        content.Write(c.file, c.json);
        const std::vector<std::string> problems = Engine::ContentCheck::Run(content.Root());
        if (c.problem == nullptr) {
            // The message after << is built only if the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(problems.empty()) << c.json << ": " << problems.front();
            continue;
        }
        // Exactly one: a single mistake must not set off further messages about the same tile set.
        ASSERT_EQ(problems.size(), 1u) << c.json << ": " << (problems.empty() ? "" : problems.front());
        // The first ten characters are "Resources/", so the problem is searched for the rest, such
        // as "Models/Pool.json".
        EXPECT_NE(problems[0].find(c.file.substr(10)), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

}  // namespace
