// The decorations' authoring command on the shipped content: the boxes it computes from the
// templates are the ones the content generator stored, and nothing else in the files changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "Tests/App/RunLidoro.h"

namespace {

using AppTests::RunLidoro;
using AppTests::kShippedContentDir;
using AppTests::RunResult;
using nlohmann::json;
namespace fs = std::filesystem;


// A missing or malformed file makes the parse throw, which fails the calling test.
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

TEST(DecorationBoundsAuthoring, TheCommandComputesTheBoxesTheGeneratorStored) {
    const fs::path out = fs::path(testing::TempDir()) / ("lidoro-decoration-bounds-" + std::to_string(getpid()));
    // Clearing leftovers first means that a file found below was written by this run.
    fs::remove_all(out);
    RunResult r = RunLidoro("--author-decoration-bounds --output " + out.string() + " --content-dir " + kShippedContentDir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int decorations = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kShippedContentDir + "/Resources")) {
        if (entry.path().extension() != ".json") continue;
        json shipped = ReadJson(entry.path());
        // The object check must come first: value() throws on JSON that is not an object.
        if (!shipped.is_object() || shipped.value("Class", "") != "Decoration") continue;
        ++decorations;
        // The output mirrors the tree under Resources, so the same relative path finds each
        // counterpart.
        const fs::path relative = fs::relative(entry.path(), kShippedContentDir + "/Resources");
        ASSERT_TRUE(fs::exists(out / relative)) << relative << "\n" << r.output;
        json written = ReadJson(out / relative);
        for (const char* key : {"LocalBoundsCenter", "LocalBoundsExtents"}) {
            // A missing key reads as null, whose size is 0, so the test stops here before any
            // element is converted.
            ASSERT_EQ(written[key].size(), 3u) << relative << " " << key;
            // The boxes may differ slightly: 0.5 against 0.5001 passes, 0.5 against 0.5002 does
            // not.
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(written[key][i].get<double>(), shipped[key][i].get<double>(), 1.5e-4) << relative << " " << key << "[" << i << "]";
            // With both boxes taken out of both sides, the comparison after the loop can demand
            // exact equality of the remaining fields.
            written.erase(key);
            shipped.erase(key);
        }
        EXPECT_EQ(written, shipped) << relative;
    }
    fs::remove_all(out);
    // Keeps the test from passing on a folder where the loop matched too little.
    EXPECT_GE(decorations, 12);
    // The command's own count must equal the files found here, so 12 decorations need "Wrote 12
    // decorations".
    EXPECT_NE(r.output.find("Wrote " + std::to_string(decorations) + " decorations"), std::string::npos) << r.output;
}

// A decoration whose template cannot be found keeps its file as it was and fails the run; a
// folder without decorations is an error too, not a silent success.
TEST(DecorationBoundsAuthoring, UnmeasurableDecorationsAreLeftAsTheyWereAndFailTheRun) {
    const fs::path root = fs::path(testing::TempDir()) / ("lidoro-decoration-bad-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Scenes");
    fs::create_directories(root / "Resources/Data");
    std::ofstream(root / "Scenes/SceneList.json") << R"({"Scenes": []})";
    // X exists but is no Decoration, so the reference from Lost finds a file yet yields no
    // template.
    std::ofstream(root / "Resources/Data/X.json") << R"({"Class": "DisplayableInventoryItem", "UniqueId": "X"})";
    // The extents are filled in beforehand, so that overwriting or dropping them would show.
    const std::string lost = R"({"Class": "Decoration", "DecorationAsset": "Data/X", "LocalBoundsExtents": [1, 2, 3]})";
    std::ofstream(root / "Resources/Data/Lost.json") << lost;
    RunResult bad = RunLidoro("--author-decoration-bounds --content-dir " + root.string());
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("Data/Lost: its DecorationAsset loads no decoration template"), std::string::npos) << bad.output;
    std::ifstream in(root / "Resources/Data/Lost.json");
    // Compares the raw text rather than parsed JSON, so even a mere reformatting of the file would
    // fail.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), lost);
    // With Lost removed, X is the only file under Resources, which turns the same command into the
    // case without decorations.
    fs::remove(root / "Resources/Data/Lost.json");
    RunResult none = RunLidoro("--author-decoration-bounds --content-dir " + root.string());
    EXPECT_EQ(none.exitCode, 1) << none.output;
    EXPECT_NE(none.output.find("no Decoration under"), std::string::npos) << none.output;
    fs::remove_all(root);
}

TEST(DecorationBoundsAuthoring, OptionsAreDocumentedAndChecked) {
    // Combining two authoring commands is a usage error with exit code 2, distinct from the 1 of a
    // run that fails on its content.
    RunResult both = RunLidoro("--author-decoration-bounds --author-edge-tiles Models/PoolRound/PoolRound");
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.output.find("cannot be used together"), std::string::npos) << both.output;
    RunResult help = RunLidoro("--help");
    EXPECT_NE(help.output.find("--author-decoration-bounds"), std::string::npos) << help.output;
}

}  // namespace
