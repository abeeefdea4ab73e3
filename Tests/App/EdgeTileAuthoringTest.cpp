// The edge tiles' authoring command on the shipped pool templates: it computes the same laying
// waves as the content generator stored, and writes a template whose tile records still name
// their tile objects.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "Tests/App/RunLidoro.h"

namespace {

using AppTests::RunLidoro;
using AppTests::kShippedContentDir;
using AppTests::RunResult;
using nlohmann::json;


// A missing or malformed file makes json::parse throw, and GoogleTest reports the exception as a
// failure of the running test.
json Read(const std::string& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Visits every object of a template's hierarchy.
void EachObject(const json& object, const std::function<void(const json&)>& visit) {
    // The parent is visited before its children, and visit gets references into the caller's
    // document, so an address taken there stays good as long as that document does.
    visit(object);
    if (object.contains("Children"))
        for (const json& child : object["Children"]) EachObject(child, visit);
}

// Searches the whole hierarchy and returns a pointer into root, so root must outlive the result.
// Null means no object carries the component; with several, the last one visited wins.
const json* TileSet(const json& root) {
    const json* found = nullptr;
    EachObject(root, [&](const json& o) {
        if (!o.contains("Components")) return;
        for (const json& c : o["Components"])
            if (c.value("Class", "") == "EdgeMakingTilesAsset") found = &c;
    });
    return found;
}

TEST(EdgeTileAuthoring, TheCommandComputesTheWavesTheGeneratorStored) {
    for (const std::string pool : {"PoolRounded", "PoolRound", "PoolLap"}) {
        // The process id keeps test processes running at the same time from writing to the same
        // file.
        const std::string out = testing::TempDir() + "lidoro-edge-" + std::to_string(getpid()) + "-" + pool + ".json";
        RunResult r = RunLidoro("--author-edge-tiles Models/" + pool + "/" + pool + " --output " + out + " --content-dir " + kShippedContentDir);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("EdgeTiles: "), std::string::npos) << r.output;
        const json shipped = Read(kShippedContentDir + "/Resources/Models/" + pool + "/" + pool + ".json");
        const json written = Read(out);
        // The JSON is in memory by now, so the file goes before the checks below, where a failed
        // ASSERT would leave the test early.
        std::filesystem::remove(out);
        const json* before = TileSet(shipped["Root"]);
        const json* after = TileSet(written["Root"]);
        ASSERT_NE(before, nullptr) << pool;
        ASSERT_NE(after, nullptr) << pool;
        const std::size_t tiles = (*before)["edgeMakingTiles"].size();
        EXPECT_GE(tiles, 24u) << pool;
        EXPECT_LE(tiles, 64u) << pool;
        // Without this, two empty wave lists would compare equal and the next check would prove
        // nothing.
        ASSERT_FALSE((*before)["tileWaves"].empty());
        EXPECT_EQ((*after)["tileWaves"], (*before)["tileWaves"]) << pool;
        // Each record names its tile object by the written ids; base places are the tiles' own.
        std::map<long long, const json*> byId;
        // The pointers lead into written, which lives to the end of this pass of the loop.
        EachObject(written["Root"], [&](const json& o) { byId[o["Id"].get<long long>()] = &o; });
        ASSERT_EQ((*after)["edgeMakingTiles"].size(), tiles);
        for (std::size_t k = 0; k < tiles; ++k) {
            const json& record = (*after)["edgeMakingTiles"][k];
            // Checked before the get below, so a reference written as null or text fails with the
            // record printed instead of an exception.
            ASSERT_TRUE(record["TileTransform"].is_number()) << pool << " tile " << k << ": " << record.dump();
            const json* object = byId.at(record["TileTransform"].get<long long>());
            // Names carry two digits: record 7 must point at EdgeTile07 and record 12 at
            // EdgeTile12, so the order of the records is checked too.
            EXPECT_EQ((*object)["Name"], "EdgeTile" + std::string(k < 10 ? "0" : "") + std::to_string(k)) << pool;
            EXPECT_EQ((*object)["Position"], record["BasePosition"]) << pool << " tile " << k;
        }
    }
}

// A template that cannot be used ends with exit code 1, a wrong combination of options with 2.
TEST(EdgeTileAuthoring, BadTemplatesAndOptionsAreClearErrors) {
    RunResult missing = RunLidoro("--author-edge-tiles Models/NoSuchPool/NoSuchPool --content-dir " + kShippedContentDir);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("--author-edge-tiles: 'Models/NoSuchPool/NoSuchPool' is not a template"), std::string::npos) << missing.output;
    // This template loads but has no tile component. The null device as output means the run
    // leaves no file behind.
    RunResult house = RunLidoro("--author-edge-tiles Models/Houses/HouseGableTemplate --output /dev/null --content-dir " + kShippedContentDir);
    EXPECT_EQ(house.exitCode, 1);
    EXPECT_NE(house.output.find("has no EdgeMakingTilesAsset"), std::string::npos) << house.output;
    RunResult stray = RunLidoro("--output x.json");
    EXPECT_EQ(stray.exitCode, 2);
    EXPECT_NE(stray.output.find("--output needs --author-edge-tiles TEMPLATE"), std::string::npos) << stray.output;
    RunResult help = RunLidoro("--help");
    EXPECT_NE(help.output.find("--author-edge-tiles TEMPLATE"), std::string::npos);
}

}  // namespace
