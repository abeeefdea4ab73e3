#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/ContentCheck.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"

namespace {

// Each bad value is one problem naming the file and the field, listed by the content check.
TEST(DiggingContentCheckTest, BadToolValuesAreListedByFileAndField) {
    struct Case {
        const char* file;
        const char* json;
        const char* problem;
    } cases[] = {
        {"Settings/DiggingToolSettings.json", R"({"Class": "DiggingToolSettings", "radius": 0, "autoCompletePercentage": 50})",
         "radius: must be a positive number"},
        {"Settings/DiggingToolSettings.json", R"({"Class": "DiggingToolSettings", "radius": 1, "autoCompletePercentage": 120})",
         "autoCompletePercentage: must be more than 0 and at most 100"},
        {"Settings/DiggingToolSettings.json", R"({"Class": "DiggingToolSettings", "radius": 1, "autoCompletePercentage": 0})",
         "autoCompletePercentage: must be more than 0 and at most 100"},
        {"Settings/DiggingToolSettings.json",
         R"({"Class": "DiggingToolSettings", "radius": 1, "autoCompletePercentage": 40, "dirtParticles": "Effects/Empty"})",
         "dirtParticles: the effect template has no ParticleSystem"},
        {"Settings/ScratchAndPaintSettings.json", R"({"Class": "ScratchAndPaintSettings", "textureSize": 0})",
         "textureSize: must be between 1 and 8192"},
        {"Settings/ScratchAndPaintSettings.json", R"({"Class": "ScratchAndPaintSettings", "textureSize": 8193})",
         "textureSize: must be between 1 and 8192"},
        {"Settings/InteractionToolPositionSettings.json", R"({"Class": "InteractionToolPositionSettings", "scale": 0})",
         "scale: must be set (0 hides the visible tool)"},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        ContentTests::TempContent content;
        content.Write("Scenes/SceneList.json", R"({"Scenes": []})");
        content.Write("Resources/Effects/Empty.json", R"({"Class": "Template", "Root": {"Name": "Nothing"}})");
        content.Write(std::string("Resources/") + c.file, c.json);
        const std::vector<std::string> problems = Engine::ContentCheck::Run(content.Root());
        ASSERT_EQ(problems.size(), 1u) << c.json;
        EXPECT_NE(problems[0].find(c.file), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

}  // namespace
