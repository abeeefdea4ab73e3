/*
 * Runs the content check on small temporary content folders and compares the returned list of
 * problem strings. The parameterised test lists three scenes and leaves out the file of the one
 * its parameter picks; the other test writes a file for both listed scenes and expects an empty
 * list.
 */
#include "Engine/Content/ContentCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Engine/Content/TempContent.h"

namespace {

class ContentCheckSceneList : public ::testing::TestWithParam<int> {};

// Every position of the list is checked, the main scene (entry 0) and the last one included.
TEST_P(ContentCheckSceneList, NamesTheEntryWhoseSceneFileIsMissing) {
    const std::vector<std::string> names{"Main", "Street", "Shop"};
    const int missing = GetParam();
    ContentTests::TempContent content;
    std::string list = R"({"Scenes": [)";
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += std::string(i > 0 ? ", " : "") + R"({"Name": ")" + names[i] + R"("})";
        // The list names the scene even when its file is left out: with parameter 1, Street stands
        // at Scenes[1] while Scenes/Street.json does not exist.
        if (static_cast<int>(i) != missing) content.Write("Scenes/" + names[i] + ".json", R"({"Objects": []})");
    }
    content.Write("Scenes/SceneList.json", list + "]}");

    const std::vector<std::string> problems = Engine::ContentCheck::Run(content.Root());
    const std::string& name = names[static_cast<std::size_t>(missing)];
    // Comparing the whole vector also fails the test when a second, unexpected problem is
    // reported.
    EXPECT_EQ(problems, std::vector<std::string>{"Scenes/SceneList.json: Scenes[" + std::to_string(missing) +
                                                 "]: no file Scenes/" + name + ".json"});
}

INSTANTIATE_TEST_SUITE_P(Table, ContentCheckSceneList, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Entry" + std::to_string(info.param); });

TEST(ContentCheck, CompleteSceneListHasNoProblems) {
    ContentTests::TempContent content;
    content.Write("Scenes/SceneList.json", R"({"Scenes": [{"Name": "Main"}, {"Name": "Shop"}]})");
    content.Write("Scenes/Main.json", R"({"Objects": []})");
    content.Write("Scenes/Shop.json", R"({"Objects": []})");
    EXPECT_TRUE(Engine::ContentCheck::Run(content.Root()).empty());
}

}  // namespace
