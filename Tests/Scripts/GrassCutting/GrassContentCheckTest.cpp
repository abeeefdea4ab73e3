/*
 * Writes small content folders holding one bad grass tool setting file each and checks both ways
 * the values are met. The content check must list every bad value as a single problem, and loading
 * the same kind of file must put a usable value in its place. Each case has its own folder and
 * log, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/ContentCheck.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/GrassCutting/GrassToolTextureSettings.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"

namespace {

// A radius near 0 would make the completion grid enormous (ceil(1 / r) a side): each bad value
// is one problem naming the file and the field, and the run uses a stand-in.
TEST(GrassContentCheckTest, BadMowingValuesAreListedByFileAndField) {
    // The problem text is matched as a part of the message, next to the file name. A radius of
    // 0.001 would give 1000 cells a side, a million in all, where the lower limit of 0.01 gives
    // 100 a side.
    struct Case {
        const char* file;
        const char* json;
        const char* problem;
    } cases[] = {
        {"Settings/GrassToolTextureSettings.json", R"({"Class": "GrassToolTextureSettings", "textureSize": 256, "brushRadius": 0})",
         "brushRadius: must be within 0.01..1; using 0.1"},
        {"Settings/GrassToolTextureSettings.json", R"({"Class": "GrassToolTextureSettings", "textureSize": 256, "brushRadius": -0.5})",
         "brushRadius: must be within 0.01..1; using 0.1"},
        {"Settings/GrassToolTextureSettings.json", R"({"Class": "GrassToolTextureSettings", "textureSize": 256, "brushRadius": 1.5})",
         "brushRadius: must be within 0.01..1; using 0.1"},
        {"Settings/GrassToolTextureSettings.json", R"({"Class": "GrassToolTextureSettings", "textureSize": 256, "brushRadius": 0.001})",
         "brushRadius: must be within 0.01..1; using 0.1"},
        {"Settings/GrassToolTextureSettings.json", R"({"Class": "GrassToolTextureSettings", "textureSize": 8, "brushRadius": 0.1})",
         "textureSize: must be within 16..4096; using 256"},
        {"Settings/GrassToolTextureSettings.json", R"({"Class": "GrassToolTextureSettings", "textureSize": 8192, "brushRadius": 0.1})",
         "textureSize: must be within 16..4096; using 256"},
        {"Settings/GrassToolGeneralSettings.json", R"({"Class": "GrassToolGeneralSettings", "autoCompletePercentage": 0})",
         "autoCompletePercentage: must be more than 0 and at most 100"},
        {"Settings/GrassToolGeneralSettings.json", R"({"Class": "GrassToolGeneralSettings", "autoCompletePercentage": 101})",
         "autoCompletePercentage: must be more than 0 and at most 100"},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        ContentTests::TempContent content;
        // A list without scenes, so that the one problem expected below can come only from the
        // settings file.
        content.Write("Scenes/SceneList.json", R"({"Scenes": []})");
        content.Write(std::string("Resources/") + c.file, c.json);
        const std::vector<std::string> problems = Engine::ContentCheck::Run(content.Root());
        // Stops here on a wrong count, because the lines below read problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.json;
        EXPECT_NE(problems[0].find(c.file), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST(GrassContentCheckTest, ABadRadiusLoadsAsTheStandIn) {
    TestSupport::LogCapture log;
    ContentTests::TempContent content;
    content.Write("Scenes/SceneList.json", R"({"Scenes": []})");
    // Both fields are bad at once, so each has to be replaced on its own.
    content.Write("Resources/Settings/GrassToolTextureSettings.json",
                  R"({"Class": "GrassToolTextureSettings", "textureSize": 2, "brushRadius": 1e-9})");
    // Declared after the folder and so destroyed before it: the content stays on disk for as long
    // as the runtime lives.
    Engine::Runtime runtime;
    // Must come before GlobalInstance, which finds the settings under this root.
    runtime.GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
    const GrassToolTextureSettings* settings = GrassToolTextureSettings::GlobalInstance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->brushRadius, 0.1f);
    EXPECT_EQ(settings->textureSize, 256);
}

}  // namespace
