// The lidoro program, run as a child process the way a player or CI would.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

RunResult RunLidoro(const std::string& args) {
    RunResult r;
    std::string command = std::string(LIDORO_APP_PATH) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(Program, HeadlessRunsTheGivenFramesAndExitsZero) {
    RunResult r = RunLidoro("--headless --frames 10");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Stopped after 10 frames"), std::string::npos) << r.output;
}

TEST(Program, HeadlessStopsAfterSeconds) {
    RunResult r = RunLidoro("--headless --fixed-step 0.1 --seconds 1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Stopped after 10 frames"), std::string::npos) << r.output;
}

TEST(Program, HelpPrintsUsage) {
    RunResult r = RunLidoro("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("usage: lidoro"), std::string::npos);
}

struct BadOption {
    const char* args;
    const char* message;
};

void PrintTo(const BadOption& b, std::ostream* os) { *os << b.args; }

class ProgramBadOptions : public ::testing::TestWithParam<BadOption> {};

TEST_P(ProgramBadOptions, ClearMessageAndExitTwo) {
    RunResult r = RunLidoro(GetParam().args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramBadOptions,
                         ::testing::Values(BadOption{"--bogus", "unknown option '--bogus'"},
                                           BadOption{"--frames", "--frames needs a number of frames"},
                                           BadOption{"--frames ten", "'ten' is not a whole number of frames"},
                                           BadOption{"--frames -3", "'-3' is not a whole number of frames"},
                                           BadOption{"--fixed-step 0", "'0' is not a step between 0 and 1 second"},
                                           BadOption{"--seconds abc", "'abc' is not a number of seconds"},
                                           BadOption{"--log-level loud", "'loud' is not info, warning, error or off"},
                                           BadOption{"--content-dir", "--content-dir needs a folder"}));

TEST(Program, ShippedContentPassesTheCheck) {
    RunResult r = RunLidoro(std::string("--check-content --content-dir ") + LIDORO_SOURCE_DIR + "/Content");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Content check: no problems in"), std::string::npos) << r.output;
}

TEST(Program, CheckContentPrintsEveryProblemOnceAndExitsOne) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("lidoro-check-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Resources");
    fs::create_directories(dir / "Scenes");
    std::ofstream(dir / "Scenes/SceneList.json") << R"({"Scenes": [{"Name": "Main"}, {"Name": "Gone"}]})";
    std::ofstream(dir / "Scenes/Main.json") << R"({"Objects": [{"Name": "A", "Components": [{"Class": "Nope"}]}]})";
    std::ofstream(dir / "Resources/Broken.json") << "{";
    RunResult r = RunLidoro("--check-content --content-dir " + dir.string());
    fs::remove_all(dir);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    const std::string expected = "Scenes/SceneList.json: Scenes[1]: no file Scenes/Gone.json\n"
                                 "Resources/Broken.json: does not parse as JSON\n"
                                 "Scenes/Main.json: Objects[0].Components[0].Class: unknown class 'Nope'\n"
                                 "Content check: 3 problems in " + dir.string() + "\n";
    EXPECT_EQ(r.output, expected);
}
