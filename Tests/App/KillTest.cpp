// A player's game killed at any moment (SIGKILL: no chance to save) keeps every level it said
// it saved, and the next start resumes after the last saved level. LIDORO_KILL_TRIALS sets the
// number of kills (10 by default; the longer run in the README uses 100).
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Engine/Storage/SqliteKeyValueStore.h"
#include "Engine/Storage/StorageService.h"

namespace {

constexpr int kShippedSeriesLength = 10;

struct Killed {
    std::string output;
    bool killed = false;  // false: the run ended on its own first
};

// Runs the program with `args`, reading its output, and kills it `after` from the start, or from
// the first line containing `startAfter` when it is not empty (so a slow build still gets there).
Killed RunAndKill(const std::vector<std::string>& args, std::chrono::milliseconds after, const std::string& startAfter = "") {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<char*> argv{const_cast<char*>(LIDORO_APP_PATH)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(LIDORO_APP_PATH, argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    Killed k;
    auto deadline = std::chrono::steady_clock::now() + (startAfter.empty() ? after : std::chrono::milliseconds(600000));
    bool started = startAfter.empty();
    char buffer[4096];
    for (;;) {
        if (!started && k.output.find(startAfter) != std::string::npos) {
            started = true;
            deadline = std::chrono::steady_clock::now() + after;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            kill(child, SIGKILL);
            k.killed = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        k.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return k;
}

// The numbers between `before` and `after` wherever the output has them, in order.
std::vector<int> All(const std::string& output, const std::string& before, const std::string& after) {
    std::vector<int> out;
    for (std::size_t at = output.find(before); at != std::string::npos; at = output.find(before, at + 1)) {
        std::size_t end = at + before.size();
        while (end < output.size() && std::isdigit(static_cast<unsigned char>(output[end]))) ++end;
        if (end > at + before.size() && output.compare(end, after.size(), after) == 0)
            out.push_back(std::stoi(output.substr(at + before.size(), end - at - before.size())));
    }
    return out;
}

}  // namespace

TEST(KillTest, AKilledGameKeepsWhatItSavedAndTheNextStartResumes) {
    const char* env = std::getenv("LIDORO_KILL_TRIALS");
    const int trials = env != nullptr ? std::max(1, std::atoi(env)) : 10;
    const std::filesystem::path data = testing::TempDir() + "lidoro-kill-" + std::to_string(getpid());
    std::filesystem::remove_all(data);
    const std::vector<std::string> args = {"--headless", "--autoplay", "--data-dir", data.string(), "--content-dir", std::string(LIDORO_SOURCE_DIR) + "/Content",
                                           "--log-level", "info"};
    std::mt19937 random(20261224);
    std::optional<int> stored;  // the saved index after the previous trial
    int kills = 0, savesSeen = 0;
    for (int t = 0; t < trials; ++t) {
        SCOPED_TRACE("trial " + std::to_string(t));
        const auto after = std::chrono::milliseconds(200 + random() % 5000);
        std::vector<std::string> run = args;
        run.push_back("--seed");
        run.push_back(std::to_string(t));
        // Every other run is killed some time after its first save, whatever the build's speed.
        const Killed k = RunAndKill(run, after, t % 2 == 1 ? "Saved level index" : "");
        kills += k.killed ? 1 : 0;
        // It resumed after the last saved level.
        const std::vector<int> levels = All(k.output, "Level ", " of ");
        if (!levels.empty()) {
            EXPECT_EQ(levels.front() - 1, stored ? (*stored + 1) % kShippedSeriesLength : 0) << k.output;
        }
        // What it said it saved is there: the last acknowledged save, or the one after it when
        // the kill came between the write and the line.
        const std::vector<int> acknowledged = All(k.output, "Saved level index ", " as the last completed level");
        savesSeen += static_cast<int>(acknowledged.size());
        const std::optional<int> before = acknowledged.empty() ? stored : std::optional<int>(acknowledged.back());
        Engine::SqliteKeyValueStore store(data / Engine::StorageService::kStoreFileName);
        const std::optional<std::int64_t> now = store.GetInt64("zadnjo_nivo");
        if (before) {
            ASSERT_TRUE(now.has_value()) << k.output;
            EXPECT_TRUE(*now == *before || *now == (*before + 1) % kShippedSeriesLength) << *now << " after acknowledging " << *before;
        } else if (now) {
            EXPECT_EQ(*now, 0) << "only the first level can have been saved unseen";
        }
        stored = now ? std::optional<int>(static_cast<int>(*now)) : std::nullopt;
    }
    std::printf("Kill test: %d runs, %d killed, %d saves acknowledged before the kills\n", trials, kills, savesSeen);
    // The kills land in play, and the runs get far enough to save levels.
    EXPECT_GE(kills, trials * 9 / 10);
    EXPECT_GT(savesSeen, 0);
    std::filesystem::remove_all(data);
}
