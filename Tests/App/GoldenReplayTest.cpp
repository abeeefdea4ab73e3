// The committed recording of the first three levels must still play to the committed state
// hashes, in every build and with any number of worker threads. When the game is meant to play
// differently, scripts/record-golden-replay records both again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/App/RunLidoro.h"

namespace {

const std::string kReplays = std::string(LIDORO_SOURCE_DIR) + "/Tests/App/Replays/";

std::vector<std::string> HashLines(std::istream& in) {
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("State hash ", 0) == 0) out.push_back(line);
    }
    return out;
}

}  // namespace

TEST(GoldenReplay, TheFirstThreeLevelsPlayToTheCommittedHashes) {
    std::ifstream expectedFile(kReplays + "FirstThreeLevels.hashes");
    const std::vector<std::string> expected = HashLines(expectedFile);
    ASSERT_EQ(expected.size(), 4u) << "three level ends and the exit";
    EXPECT_EQ(expected[2].rfind("State hash after level 3: 0x", 0), 0u) << expected[2];
    for (const char* workers : {"1", "2"}) {
        SCOPED_TRACE(workers);
        const AppTests::RunResult r = AppTests::RunLidoro("--headless --fresh --state-hash --worker-threads " + std::string(workers) + " --replay " +
                                                          kReplays + "FirstThreeLevels.lrec --content-dir " + LIDORO_SOURCE_DIR + "/Content");
        ASSERT_EQ(r.exitCode, 0) << r.output << "\nWhen the content or the game changed on purpose: scripts/record-golden-replay";
        std::istringstream out(r.output);
        EXPECT_EQ(HashLines(out), expected) << r.output << "\nWhen the game changed on purpose: scripts/record-golden-replay";
    }
}
