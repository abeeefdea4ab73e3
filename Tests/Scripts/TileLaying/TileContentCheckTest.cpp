/*
 * Runs the content check on small temporary content folders, one for each row of a table, and
 * compares the returned problems with the row. A row pairs the JSON of a tile laying settings file
 * with the expected problem text, or with null when the file must pass. A failing row has one bad
 * value, so exactly one problem must come back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/ContentCheck.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"

namespace {

// Each bad tile laying value is one problem naming the file and the field.
TEST(TileContentCheckTest, BadTileValuesAreListedByFileAndField) {
    // The radius rows pin a range open at 0 and closed at 0.5: 0.5 passes, 0 and 0.6 fail. The
    // texture sizes fall on either side of 8 to 4096.
    struct Case {
        const char* json;
        const char* problem;  // null: no problem
    } cases[] = {
        {R"({"Class": "TileLayingSettings", "textureSize": 1024, "tileRadius": 0.0625, "completionPercentage": 60})", nullptr},
        {R"({"Class": "TileLayingSettings", "textureSize": 1024, "tileRadius": 0.5, "completionPercentage": 60})", nullptr},
        {R"({"Class": "TileLayingSettings", "textureSize": 1024, "tileRadius": 0, "completionPercentage": 60})",
         "tileRadius: must be more than 0 and at most 0.5"},
        {R"({"Class": "TileLayingSettings", "textureSize": 1024, "tileRadius": 0.6, "completionPercentage": 60})",
         "tileRadius: must be more than 0 and at most 0.5"},
        {R"({"Class": "TileLayingSettings", "textureSize": 0, "tileRadius": 0.1, "completionPercentage": 60})",
         "textureSize: must be from 8 to 4096 texels"},
        {R"({"Class": "TileLayingSettings", "textureSize": 100000, "tileRadius": 0.1, "completionPercentage": 60})",
         "textureSize: must be from 8 to 4096 texels"},
        {R"({"Class": "TileLayingSettings", "textureSize": 1024, "tileRadius": 0.1, "completionPercentage": 140})",
         "completionPercentage: must be from 0 to 100"},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so a file or message from one row cannot reach the next.
        TestSupport::LogCapture log;
        ContentTests::TempContent content;
        // With no scenes listed, the settings file is what is left to raise a problem.
        content.Write("Scenes/SceneList.json", R"({"Scenes": []})");
        content.Write("Resources/Settings/TileLayingSettings.json", c.json);
        const std::vector<std::string> problems = Engine::ContentCheck::Run(content.Root());
        if (c.problem == nullptr) {
            // The streamed text is evaluated only on failure, so front() is not called on an empty
            // list.
            EXPECT_TRUE(problems.empty()) << c.json << ": " << problems.front();
            continue;
        }
        // Must be an ASSERT: problems[0] is read next and needs an entry.
        ASSERT_EQ(problems.size(), 1u) << c.json;
        EXPECT_NE(problems[0].find("Settings/TileLayingSettings.json"), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

}  // namespace
