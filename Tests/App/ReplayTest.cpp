// Recording a run, playing it back, the state hash and the recordings the program refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Input/InputRecording.h"
#include "Tests/App/RunLidoro.h"

namespace {

using AppTests::RunLidoro;
using AppTests::kShippedContentDir;
using AppTests::kShippedContent;
using AppTests::RunResult;


// The "State hash ..." lines of a run, in order.
std::vector<std::string> HashLines(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; a line that mentions the words further in is left out.
        if (line.rfind("State hash ", 0) == 0) out.push_back(line);
    }
    return out;
}

// The process id keeps test processes running side by side off each other's files, while the same
// name gives the same path throughout one process.
std::string Temp(const std::string& name) { return testing::TempDir() + "lidoro-replay-" + std::to_string(getpid()) + "-" + name; }

std::string ReadBytes(const std::string& path) {
    // Binary mode matters because the refusal test cuts and patches the recording at exact byte
    // offsets.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of this statement, so the bytes are in the file
// before a child process opens it.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }

// One autoplay run of two levels, recorded, shared by the tests below.
class Replay : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the two levels are played a single time
    // however many tests read the result.
    static void SetUpTestSuite() {
        recorded = new RunResult(RunLidoro("--headless --fresh --autoplay --seed 11 --autoplay-levels 2 --state-hash --record " + File() +
                                           kShippedContent));
    }
    static void TearDownTestSuite() {
        delete recorded;
        recorded = nullptr;
        std::filesystem::remove(File());
    }
    static std::string File() { return Temp("run.lrec"); }

    // Static because googletest builds a new fixture object for each test, and the run has to
    // outlive them.
    static RunResult* recorded;
};
RunResult* Replay::recorded = nullptr;

TEST_F(Replay, AnAutoplayRunStopsAfterItsLevelsWithOneSummaryLine) {
    ASSERT_EQ(recorded->exitCode, 0) << recorded->output;
    EXPECT_EQ(recorded->output.find("[error]"), std::string::npos) << recorded->output;
    // "[info] Autoplay: 2 levels completed, M phases, K gestures, 0 stuck"
    const std::string head = "[info] Autoplay: 2 levels completed, ";
    const std::size_t at = recorded->output.find(head);
    ASSERT_NE(at, std::string::npos) << recorded->output;
    // The length is the newline's position less the start of the line and the head, leaving for
    // instance "20 phases, 57 gestures, 0 stuck".
    std::istringstream line(recorded->output.substr(at + head.size(), recorded->output.find('\n', at) - at - head.size()));
    int phases = 0, gestures = 0;
    std::string phasesWord, gesturesWord, rest;
    // Extraction stops at white space, so the words keep their commas and the remainder keeps its
    // leading space, as the comparisons below expect.
    line >> phases >> phasesWord >> gestures >> gesturesWord;
    std::getline(line, rest);
    EXPECT_EQ(phasesWord, "phases,");
    EXPECT_EQ(gesturesWord, "gestures,");
    EXPECT_EQ(rest, " 0 stuck");
    // The first level plays eleven phases, the map first, the second nine (no mowing, digging or concrete); the run
    // stops in the frame that sets the third up.
    EXPECT_EQ(phases, 20);
    EXPECT_GT(gestures, 0);
    // The search starts behind the first summary, so a hit would be a second one.
    EXPECT_EQ(recorded->output.find("levels completed", at + head.size()), std::string::npos) << "one summary";
    const std::vector<std::string> hashes = HashLines(recorded->output);
    // One hash after each of the two levels and one at exit.
    ASSERT_EQ(hashes.size(), 3u) << recorded->output;
    for (const std::string& hash : hashes) {
        // The separator is four characters long: the label ends before it and the digits start at
        // value + 4. Sixteen hex digits make a 64-bit hash.
        const std::size_t value = hash.find(": 0x");
        ASSERT_NE(value, std::string::npos) << hash;
        const std::string label = hash.substr(0, value), digits = hash.substr(value + 4);
        EXPECT_TRUE(label == "State hash after level 1" || label == "State hash after level 2" || label == "State hash at exit") << hash;
        EXPECT_EQ(digits.size(), 16u) << hash;
        EXPECT_EQ(digits.find_first_not_of("0123456789abcdef"), std::string::npos) << hash;
    }
    EXPECT_EQ(hashes[0].rfind("State hash after level 1: ", 0), 0u);
    EXPECT_EQ(hashes[1].rfind("State hash after level 2: ", 0), 0u);
    // Compared from the colon on, since the level numbers in the labels would make whole lines
    // differ even with equal hashes.
    EXPECT_NE(hashes[0].substr(hashes[0].find(": ")), hashes[1].substr(hashes[1].find(": ")));
    EXPECT_NE(recorded->output.find("Recorded "), std::string::npos) << recorded->output;
}

TEST_F(Replay, PlayingTheRecordingBackGivesTheSameHashesWithOneOrTwoWorkers) {
    ASSERT_EQ(recorded->exitCode, 0) << recorded->output;
    const std::vector<std::string> expected = HashLines(recorded->output);
    // Two empty lists would compare equal below and prove nothing.
    ASSERT_FALSE(expected.empty());
    for (const char* workers : {"1", "2"}) {
        SCOPED_TRACE(workers);
        // The seed and step on the command line give way to the recording's.
        RunResult r = RunLidoro("--headless --fresh --seed 99 --fixed-step 0.05 --state-hash --worker-threads " + std::string(workers) +
                                " --replay " + File() + kShippedContent);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // Whole lines are compared, so the number of hashes, their order and their labels must
        // match as well as the values.
        EXPECT_EQ(HashLines(r.output), expected) << r.output;
        EXPECT_NE(r.output.find("Replaying " + File() + " ("), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Autoplay:"), std::string::npos) << "no bot plays a replay";
    }
}

TEST_F(Replay, OtherInputGivesOtherHashes) {
    ASSERT_EQ(recorded->exitCode, 0) << recorded->output;
    std::string error;
    std::optional<Engine::InputRecording> recording = Engine::LoadInputRecording(File(), error);
    ASSERT_TRUE(recording.has_value()) << error;
    // The same gestures a little to the side: the digging goes elsewhere.
    Engine::InputRecording moved = *recording;
    // The copy keeps the recording's other data; its script starts empty and is refilled frame by
    // frame with shifted events.
    moved.script = Engine::InputScript();
    moved.script.screenSize = recording->script.screenSize;
    int events = 0;
    for (Engine::InputScript::Frame frame : recording->script.Frames()) {
        for (Engine::PointerEvent& e : frame) e.position.x += 40.0f;
        // Counted before the frame is moved from. Frames without events are added too, so the
        // later gestures keep their place in time.
        events += static_cast<int>(frame.size());
        moved.script.AddFrame(std::move(frame));
    }
    // With no events to shift, the moved recording would play the same game.
    ASSERT_GT(events, 0);
    const std::string movedFile = Temp("moved.lrec");
    ASSERT_TRUE(Engine::SaveInputRecording(moved, movedFile, error)) << error;
    RunResult r = RunLidoro("--headless --fresh --state-hash --replay " + movedFile + kShippedContent);
    std::filesystem::remove(movedFile);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> original = HashLines(recorded->output), other = HashLines(r.output);
    ASSERT_FALSE(other.empty()) << r.output;
    // Only the last hashes are compared, as shifted gestures may complete fewer levels and so
    // print fewer lines.
    EXPECT_NE(other.back(), original.back());
}

TEST_F(Replay, ARecordingThatWouldNotPlayTheSameGameIsRefused) {
    ASSERT_EQ(recorded->exitCode, 0) << recorded->output;
    const std::string good = ReadBytes(File());
    // The version fills bytes 6 to 10, so at least 11 must be there before the substr and the
    // patch below.
    ASSERT_GT(good.size(), 11u);
    ASSERT_EQ(good.substr(6, 5), "0.1.0") << "the version follows the magic, the format and its length";

    // Content with one file more than the recording's.
    const std::filesystem::path other = Temp("content");
    std::filesystem::copy(kShippedContentDir, other, std::filesystem::copy_options::recursive);
    WriteBytes((other / "Resources" / "Extra.txt").string(), "x");

    std::string otherVersion = good;
    // Byte 10 is the last character of "0.1.0", which becomes "0.1.9"; the length stays the same,
    // so the stored length still fits.
    otherVersion[10] = '9';
    const std::string otherVersionFile = Temp("version.lrec"), truncatedFile = Temp("truncated.lrec"), notOneFile = Temp("text.lrec");
    WriteBytes(otherVersionFile, otherVersion);
    // Thirty bytes leave only three from offset 27 on, where the reader wants eight: hence the
    // offset in the expected message.
    WriteBytes(truncatedFile, good.substr(0, 30));
    WriteBytes(notOneFile, "{\"steps\": []}");
    struct Case {
        std::string args;
        std::string message;
    };
    // Each case has one thing wrong: the untouched recording meets the altered content, and the
    // other files meet the shipped content. The first message stops at "0x" because the hash
    // depends on the content.
    const Case cases[] = {
        {"--replay " + File() + " --content-dir " + other.string(), "lidoro: --replay: " + File() + " was recorded on other content (hash 0x"},
        {"--replay " + otherVersionFile + kShippedContent, "lidoro: --replay: " + otherVersionFile + " was recorded by version 0.1.9, this is version 0.1.0"},
        {"--replay " + truncatedFile + kShippedContent,
         "lidoro: --replay: " + truncatedFile + " is malformed: truncated input: an int64 needs 8 bytes at offset 27"},
        {"--replay " + notOneFile + kShippedContent, "lidoro: --replay: " + notOneFile + " is malformed: not an input recording (no \"LREC\") at offset 0"},
        {"--replay " + Temp("missing.lrec") + kShippedContent, "lidoro: --replay: cannot open " + Temp("missing.lrec")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = RunLidoro("--headless --fresh " + c.args);
        // Expectations rather than assertions in this loop let every case run and the cleanup
        // below be reached after a failure.
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Started scene"), std::string::npos) << "refused before the game starts";
    }
    std::filesystem::remove_all(other);
    for (const std::string& f : {otherVersionFile, truncatedFile, notOneFile}) std::filesystem::remove(f);
}

}  // namespace
