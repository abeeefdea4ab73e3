#pragma once
// Runs the lidoro program as a child process the way a player or CI would.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace AppTests {

// The shipped content, as a folder and as the option that points the program at it.
inline const std::string kShippedContentDir = std::string(LIDORO_SOURCE_DIR) + "/Content";
inline const std::string kShippedContent = " --content-dir " + kShippedContentDir;
// The environment of a windowed run with no display and no sound device.
inline const std::string kOffscreen = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null";

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// A data folder of the tests' own, so no run touches the saved data of whoever runs them.
inline std::string TestDataHome() { return testing::TempDir() + "lidoro-program-home-" + std::to_string(getpid()); }
struct TestDataHomeCleanup {
    ~TestDataHomeCleanup() {
        std::error_code ec;
        std::filesystem::remove_all(TestDataHome(), ec);
    }
};
inline TestDataHomeCleanup gTestDataHomeCleanup;

// `env` is an optional "NAME=value" prefix for the child's environment.
inline RunResult RunLidoro(const std::string& args, const std::string& env = "XDG_DATA_HOME=" + TestDataHome()) {
    RunResult r;
    // Under the sanitizers the child renders through the software GL driver, which keeps
    // allocations until exit; the leak checker would report them against the driver.
    std::string command =
        "env ASAN_OPTIONS=detect_leaks=0 " + env + " " + std::string(LIDORO_APP_PATH) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace AppTests
