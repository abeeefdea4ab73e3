// The lidoro program, run as a child process the way a player or CI would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "Tests/App/RunLidoro.h"

using namespace AppTests;

namespace {

// A small content folder of the tests: a scene list whose first enabled scene is an empty Main.
const std::string kTestContent = std::string(" --content-dir ") + LIDORO_SOURCE_DIR + "/Tests/App/Content";

}  // namespace

// The exit line is the proof that the frame limit ended the run: an exit code of 0 alone would not
// show how many frames were played.
TEST(Program, HeadlessRunsTheGivenFramesAndExitsZero) {
    RunResult r = RunLidoro("--headless --frames 10" + kTestContent);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Stopped after 10 frames"), std::string::npos) << r.output;
}

// With a fixed step the length is counted in game time: 1 second in steps of 0.1 is 10 frames on a
// machine of any speed. A frame more or less from rounding would fail the check.
TEST(Program, HeadlessStopsAfterSeconds) {
    RunResult r = RunLidoro("--headless --fixed-step 0.1 --seconds 1" + kTestContent);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Stopped after 10 frames"), std::string::npos) << r.output;
}

// Looks for one complete input script in the help text, so a change to the example there has to be
// made here too.
TEST(Program, HelpPrintsUsage) {
    RunResult r = RunLidoro("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("usage: lidoro"), std::string::npos);
    EXPECT_NE(r.output.find(R"({"steps": [{"tap": [360, 900]}, {"wait": 30}]})"), std::string::npos) << "input scripts by example";
}

// Without a display a window would run unseen; the player is told what to use instead. With
// --headless (or SDL_VIDEODRIVER set on purpose) nothing changes.
TEST(Program, NoDisplaySaysWhatToUseAndExitsOne) {
    // The empty values override whatever display the machine running the tests has. Neither run
    // names a data folder, so XDG_DATA_HOME decides where saved data would go.
    const std::string noDisplay = "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER= XDG_DATA_HOME=" + TestDataHome();
    RunResult r = RunLidoro("--frames 2" + kTestContent, noDisplay);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // Compares the whole output, so any further line, such as a log message before the display
    // check, fails the test.
    EXPECT_EQ(r.output, "lidoro: no display; use --headless or --screenshot FILE.png\n");
    r = RunLidoro("--headless --frames 2" + kTestContent, noDisplay);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// One row of the option tables: the command line to run and a part of the output that must appear.
// The suites below share this type, so a new option error needs just a new row.
struct BadOption {
    const char* args;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadOption. It makes a failing case show its command line instead of the raw bytes of the struct.
void PrintTo(const BadOption& b, std::ostream* os) { *os << b.args; }

// Holds no state of its own; it ties the one test body below to the tables that are instantiated
// for it further down.
class ProgramBadOptions : public ::testing::TestWithParam<BadOption> {};

// Exit code 2 stands for a command line that cannot be used. Failures found later, such as a
// missing content folder or display, end with 1, so scripts can tell the two apart.
TEST_P(ProgramBadOptions, ClearMessageAndExitTwo) {
    RunResult r = RunLidoro(GetParam().args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

// A missing value and a bad value have different messages, so options such as --frames and
// --window appear with both. The size 10x10 has the right form and is still refused, which shows
// that the range is checked as well as the format.
INSTANTIATE_TEST_SUITE_P(Table, ProgramBadOptions,
                         ::testing::Values(BadOption{"--bogus", "unknown option '--bogus'"},
                                           BadOption{"--frames", "--frames needs a number of frames"},
                                           BadOption{"--frames ten", "'ten' is not a whole number of frames"},
                                           BadOption{"--frames -3", "'-3' is not a whole number of frames"},
                                           BadOption{"--fixed-step 0", "'0' is not a step between 0 and 1 second"},
                                           BadOption{"--seconds abc", "'abc' is not a number of seconds"},
                                           BadOption{"--log-level loud", "'loud' is not debug, info, warning, error or off"},
                                           BadOption{"--screenshot shot.jpg", "--screenshot: 'shot.jpg' must end in .png (screenshots are PNG)"},
                                           BadOption{"--screenshot shot", "--screenshot: 'shot' must end in .png (screenshots are PNG)"},
                                           BadOption{"--worker-threads 0", "'0' is not a number of threads from 1 to 64"},
                                           BadOption{"--worker-threads", "--worker-threads needs a number of threads"},
                                           BadOption{"--fps fast", "--fps: 'fast' is not a frame rate between 0 and 1000"},
                                           BadOption{"--fps -1", "--fps: '-1' is not a frame rate between 0 and 1000"},
                                           BadOption{"--window 540", "--window: '540' is not a size such as 540x960"},
                                           BadOption{"--window 10x10", "--window: '10x10' is not a size such as 540x960"},
                                           BadOption{"--window", "--window needs a size such as 540x960"}));

namespace {

// The N of the program's "Stopped after N frames" line (-1 without one).
long long FramesRun(const std::string& output) {
    // std::stoll stops at the first character that is not part of the number, so "Stopped after
    // 118 frames" gives 118. The -1 for a missing line lets the caller's lower bound fail instead
    // of an exception ending the test.
    const std::string marker = "Stopped after ";
    const std::size_t at = output.find(marker);
    return at == std::string::npos ? -1 : std::stoll(output.substr(at + marker.size()));
}

}  // namespace

// The offscreen driver never waits for a display, so only the pacer holds a window's loop to
// its rate: two seconds of play make no more than the target's frames and a tenth (unpaced it
// makes hundreds). A machine too busy to run the loop in time makes fewer; the pacer's own test
// holds the lower side.
TEST(Program, WindowWithoutVsyncIsPacedToTheTargetRate) {
    // Two rates are tried so that a fixed pace cannot pass for both. At 60 fps the run may make 60
    // to 132 frames, at 25 fps 25 to 55; the ideal counts for two seconds are 120 and 50.
    for (int fps : {60, 25}) {
        RunResult r = RunLidoro("--fresh --seconds 2 --window 320x240 --fps " + std::to_string(fps) + kTestContent,
                                "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const long long frames = FramesRun(r.output);
        // A missing exit line gives -1, which passes this upper bound; the lower bound after it
        // catches that case.
        EXPECT_LE(frames, 2.2 * fps) << "at " << fps << " fps:\n" << r.output;
        EXPECT_GE(frames, 1.0 * fps) << "at " << fps << " fps:\n" << r.output;
    }
}

namespace {

// The folder named in the program's "Saved data in <folder>" line.
std::string SavedDataFolder(const std::string& output) {
    // The name ends at the first space or line end, which leaves off a remark such as "(fresh,
    // removed on exit)". Folders used with this helper must therefore have no spaces in their
    // paths. Without the line the result is empty.
    const std::string marker = "Saved data in ";
    const std::size_t at = output.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t start = at + marker.size();
    return output.substr(start, output.find_first_of(" \n", start) - start);
}

}  // namespace

// Neither root nor the saves folder in it exists when the program starts, so it has to create both
// levels of the path.
TEST(Program, DataDirIsCreatedAndUsed) {
    const std::string root = testing::TempDir() + "lidoro-program-data-" + std::to_string(getpid());
    std::filesystem::remove_all(root);
    RunResult r = RunLidoro("--headless --frames 1 --data-dir " + root + "/saves" + kTestContent);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(SavedDataFolder(r.output), root + "/saves") << r.output;
    EXPECT_TRUE(std::filesystem::is_directory(root + "/saves"));
    std::filesystem::remove_all(root);
}

// The file has the store's name but no database content. The run must log the error, still play
// its three frames and exit with 0, so damaged saves do not keep a player out of the game.
TEST(Program, CorruptSavedDataIsMovedAsideAndTheGameGoesOn) {
    const std::string root = testing::TempDir() + "lidoro-program-corrupt-" + std::to_string(getpid());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program starts.
    std::ofstream(root + "/keyvalue.sqlite3") << "not a database";
    RunResult r = RunLidoro("--headless --frames 3 --data-dir " + root);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[error] Key-value store '" + root + "/keyvalue.sqlite3' could not be read (file is not a database)"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Stopped after 3 frames"), std::string::npos) << r.output;
    std::filesystem::remove_all(root);
}

// A regular file stands where the parent folder should be, so creating a folder below it fails
// whatever rights the user has. A folder made read-only would not stop a test run as root.
TEST(Program, DataDirThatCannotBeMadeStopsWithAClearError) {
    const std::string blocker = testing::TempDir() + "lidoro-program-blocker-" + std::to_string(getpid());
    std::ofstream(blocker) << "a file, not a folder";
    RunResult r = RunLidoro("--headless --frames 1 --data-dir " + blocker + "/saves" + kTestContent);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("lidoro: cannot create the data folder '" + blocker + "/saves'"), std::string::npos) << r.output;
    std::filesystem::remove(blocker);
}

// The folder name is read from the output, since the program picks it itself. Once the process has
// ended, that same folder must be gone.
TEST(Program, FreshUsesAnEmptyTemporaryFolderAndRemovesIt) {
    RunResult r = RunLidoro("--headless --frames 1 --fresh" + kTestContent);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string folder = SavedDataFolder(r.output);
    EXPECT_NE(r.output.find("Saved data in " + folder + " (fresh, removed on exit)"), std::string::npos) << r.output;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix: the
    // folder lies directly in the system's temporary folder and its name begins with "lidoro-".
    EXPECT_EQ(folder.rfind((std::filesystem::temp_directory_path() / "lidoro-").string(), 0), 0u) << folder;
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// Runs without --data-dir or --fresh, so the program falls back to its default: a folder named
// lidoro inside XDG_DATA_HOME.
TEST(Program, DefaultDataFolderFollowsXdgDataHome) {
    const std::string xdg = testing::TempDir() + "lidoro-program-xdg-" + std::to_string(getpid());
    RunResult r = RunLidoro("--headless --frames 1" + kTestContent, "XDG_DATA_HOME=" + xdg);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(SavedDataFolder(r.output), xdg + "/lidoro") << r.output;
    std::filesystem::remove_all(xdg);
}

// Further tables run through the same test body. Each needs its own first name, because GoogleTest
// builds the full test names from it and they have to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(DataOptions, ProgramBadOptions,
                         ::testing::Values(BadOption{"--data-dir", "--data-dir needs a folder"},
                                           BadOption{"--fresh --data-dir /tmp/x", "--fresh and --data-dir cannot be used together"}));

// The unreadable script is caught as an option error with code 2, even though the option itself is
// well formed. Only the start of that message is compared, so the reason that follows it may
// change freely.
INSTANTIATE_TEST_SUITE_P(ContentOptions, ProgramBadOptions,
                         ::testing::Values(BadOption{"--content-dir", "--content-dir needs a folder"},
                                           BadOption{"--input-script", "--input-script needs a file name"},
                                           BadOption{"--headless --input-script /nonexistent/taps.json", "lidoro: --input-script: "}));

// Autoplay and an input script both supply the input, so naming both is refused. In "Digging:soon"
// the text after the colon is a time in seconds, and it is checked apart from the phase name.
INSTANTIATE_TEST_SUITE_P(AutoplayOptions, ProgramBadOptions,
                         ::testing::Values(BadOption{"--autoplay --input-script taps.json", "--autoplay and --input-script cannot be used together"},
                                           BadOption{"--autoplay-timeout 0", "'0' is not a positive number of seconds"},
                                           BadOption{"--screenshot-phase Digging", "--screenshot-phase needs --screenshot FILE"},
                                           BadOption{"--screenshot x.png --screenshot-phase Digging:soon", "'soon' is not a number of seconds"}));

// A replay brings its own input, so it excludes the other sources of input and also a new
// recording. None of these rows needs run.lrec to exist, because the combination alone is the
// error.
INSTANTIATE_TEST_SUITE_P(RecordOptions, ProgramBadOptions,
                         ::testing::Values(BadOption{"--autoplay-levels 0", "--autoplay-levels: '0' is not a number of levels from 1 to 1000000"},
                                           BadOption{"--autoplay-levels", "--autoplay-levels needs a number of levels"},
                                           BadOption{"--record", "--record needs a file name"},
                                           BadOption{"--replay run.lrec --autoplay", "--replay cannot be used with --autoplay or --input-script"},
                                           BadOption{"--replay run.lrec --record again.lrec", "--replay and --record cannot be used together"}));

// The expected 5 frames are the 3 of the wait and 2 for the tap. The run is given 6, one more than
// the script needs.
TEST(Program, ReplaysAnInputScript) {
    const std::string file = testing::TempDir() + "lidoro-program-taps-" + std::to_string(getpid()) + ".json";
    std::ofstream(file) << R"({"steps": [{"tap": [100, 200]}, {"wait": 3}]})";
    RunResult r = RunLidoro("--headless --frames 6 --input-script " + file + kTestContent);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Replaying " + file + " (5 frames)"), std::string::npos) << r.output;

    // Opening the file again empties it, so this script replaces the first one. Here steps is an
    // object and not an array: valid JSON of the wrong shape, which must be refused with the file
    // named.
    std::ofstream(file) << R"({"steps": {"tap": [100, 200]}})";
    r = RunLidoro("--headless --frames 6 --input-script " + file + kTestContent);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("lidoro: --input-script: input script " + file + ": steps must be an array"), std::string::npos) << r.output;
    std::filesystem::remove(file);
}

// The line must name both the scene and the content folder, so starting a scene of the same name
// from another folder would fail.
TEST(Program, StartsTheFirstEnabledSceneOfTheList) {
    RunResult r = RunLidoro("--headless --frames 1" + kTestContent);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Started scene Main from " + std::string(LIDORO_SOURCE_DIR) + "/Tests/App/Content"), std::string::npos)
        << r.output;
}

// A window whose sound device cannot open: the audio libraries' own chatter stays out of the
// log, one line says sound is off (here ALSA finds no card; a machine with one plays sound).
TEST(Program, AudioLibrariesKeepQuietWhenTheDeviceCannotOpen) {
    // ALSOFT_DRIVERS=alsa limits OpenAL Soft to the ALSA backend, so it cannot fall back to
    // another one. The offscreen video driver gives a window without a display.
    RunResult r = RunLidoro("--frames 2" + kTestContent, "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=alsa XDG_DATA_HOME=" + TestDataHome());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("AL lib"), std::string::npos) << r.output;
    const bool soundOff = r.output.find("sound is off") != std::string::npos;
    // If the message is there, its first and last positions must be the same, which means that it
    // occurs once. If sound works, the search finds nothing and the check passes as well.
    EXPECT_EQ(r.output.find("sound is off"), soundOff ? r.output.rfind("sound is off") : std::string::npos) << "at most one line";
}

// Content errors that leave the game playable: it plays on, and says at start how many there are.
TEST(Program, BrokenContentPlaysOnAndSaysHowManyProblems) {
    // Both objects name the same unknown class, and the expected count is 2: problems are counted
    // by the place where they occur and not by the class name.
    const std::string root = testing::TempDir() + "lidoro-content-problems-" + std::to_string(getpid());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/Scenes");
    std::filesystem::create_directories(root + "/Resources");
    std::ofstream(root + "/Scenes/SceneList.json") << R"({"Scenes": [{"Name": "Main"}]})";
    std::ofstream(root + "/Scenes/Main.json")
        << R"({"Objects": [{"Name": "A", "Components": [{"Class": "Nope"}]}, {"Name": "B", "Components": [{"Class": "Nope"}]}]})";
    RunResult r = RunLidoro("--headless --frames 3 --content-dir " + root);
    // The checks below need only the captured output, so the folder can go first and is removed
    // even when one of them fails.
    std::filesystem::remove_all(root);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[warning] 2 content problems; run --check-content for the list\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Stopped after 3 frames"), std::string::npos) << r.output;

    // The other half of the rule: with no problems to report, the line is left out altogether
    // instead of giving a count of 0.
    r = RunLidoro("--headless --frames 3" + kTestContent);
    EXPECT_EQ(r.output.find("content problems"), std::string::npos) << r.output;
}

namespace {

// A content folder that is broken in one way, and the one message that names it.
struct BrokenContent {
    // Labels the case when GoogleTest prints the parameter; it plays no part in the run. In the
    // two file fields null and an empty string differ: null creates no file, an empty string would
    // create an empty one.
    const char* what;
    const char* sceneList;  // null: no scene list file
    const char* mainScene;  // null: no Main.json
    const char* message;    // after "lidoro: "; {root} stands for the folder
};

void PrintTo(const BrokenContent& b, std::ostream* os) { *os << b.what; }

// Fills the folder into an expected message: "'{root}/Scenes'" with root /tmp/a becomes
// "'/tmp/a/Scenes'". Each search starts from the beginning again, so root must not contain the key
// itself or the loop would not end.
std::string Replace(std::string text, const std::string& root) {
    const std::string key = "{root}";
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), root);
    return text;
}

}  // namespace

// Kept apart from the option tables because each case has to build a folder before the run and
// expects exit code 1 instead of 2.
class ProgramBrokenContent : public ::testing::TestWithParam<BrokenContent> {};

// Besides the message, the test requires that no exit line with a frame count appears: the program
// has to give up before playing and not report the error after a run.
TEST_P(ProgramBrokenContent, OneClearMessageAndExitOne) {
    const BrokenContent& b = GetParam();
    const std::string root = testing::TempDir() + "lidoro-broken-content-" + std::to_string(getpid());
    // Cases run in one process share this path, so files left by an earlier case could hide the
    // fault this one is meant to have.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/Scenes");
    if (b.sceneList) std::ofstream(root + "/Scenes/SceneList.json") << b.sceneList;
    if (b.mainScene) std::ofstream(root + "/Scenes/Main.json") << b.mainScene;
    RunResult r = RunLidoro("--headless --frames 1 --content-dir " + root);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("lidoro: " + Replace(b.message, root)), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Stopped after"), std::string::npos) << r.output;
    std::filesystem::remove_all(root);
}

// Each row goes one step further than the last: no list, an unreadable list, a list with nothing
// enabled, then a usable list whose scene is missing or unreadable. The row with nothing enabled
// has a valid Main.json, so the Enabled flag alone can be the cause.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramBrokenContent,
    ::testing::Values(
        BrokenContent{"no scene list", nullptr, nullptr, "the scene list '{root}/Scenes/SceneList.json' is missing"},
        BrokenContent{"list not JSON", "{oops", nullptr, "the scene list '{root}/Scenes/SceneList.json' cannot be used"},
        BrokenContent{"nothing enabled", R"({"Scenes": [{"Name": "Main", "Enabled": false}]})", "{\"Objects\": []}",
                      "the scene list '{root}/Scenes/SceneList.json' has no enabled scene"},
        BrokenContent{"main scene file missing", R"({"Scenes": [{"Name": "Main"}]})", nullptr,
                      "the main scene 'Main' in '{root}' cannot be loaded"},
        BrokenContent{"main scene not JSON", R"({"Scenes": [{"Name": "Main"}]})", "not json",
                      "the main scene 'Main' in '{root}' cannot be loaded"}));

// The message must repeat the path as it was given, so that a typing mistake in the option can be
// seen at once.
TEST(Program, MissingContentFolderIsNamed) {
    RunResult r = RunLidoro("--headless --frames 1 --content-dir /nonexistent/lidoro-content");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("lidoro: content folder '/nonexistent/lidoro-content' not found"), std::string::npos) << r.output;
}

// Without --content-dir the variable LIDORO_CONTENT_DIR chooses the folder. The start line proves
// that it was used and not some default folder.
TEST(Program, ContentFolderFromTheEnvironment) {
    RunResult r = RunLidoro("--headless --frames 1", "LIDORO_CONTENT_DIR=" + std::string(LIDORO_SOURCE_DIR) + "/Tests/App/Content");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Started scene Main from " + std::string(LIDORO_SOURCE_DIR) + "/Tests/App/Content"), std::string::npos)
        << r.output;
}

TEST(Program, ScreenshotThroughTheOffscreenDriverWritesAPng) {
    const std::string file = testing::TempDir() + "lidoro-program-shot-" + std::to_string(getpid()) + ".png";
    // A picture left from an earlier run would satisfy the check of the file below even if this
    // run wrote nothing.
    std::filesystem::remove(file);
    RunResult r = RunLidoro("--frames 2 --screenshot " + file + kTestContent, "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Wrote screenshot " + file), std::string::npos) << r.output;
    std::ifstream in(file, std::ios::binary);
    // A PNG file starts with an 8-byte signature whose second to fourth bytes are the letters PNG.
    // The buffer starts as zeros, so a missing or short file gives a plain mismatch.
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(file);
}

// Guards the game's own content: an edit under Content that breaks a reference fails here, and the
// printed output lists the problems.
TEST(Program, ShippedContentPassesTheCheck) {
    RunResult r = RunLidoro(std::string("--check-content --content-dir ") + LIDORO_SOURCE_DIR + "/Content");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Content check: no problems in"), std::string::npos) << r.output;
}

// Builds a small folder with six faults and compares the complete report, so a problem that is
// missing, repeated or out of order fails the test.
TEST(Program, CheckContentPrintsEveryProblemOnceAndExitsOne) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("lidoro-check-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Resources");
    fs::create_directories(dir / "Scenes");
    // Main has a file and Gone has none. The report names the second entry as Scenes[1], since
    // positions are counted from 0.
    std::ofstream(dir / "Scenes/SceneList.json") << R"({"Scenes": [{"Name": "Main"}, {"Name": "Gone"}]})";
    std::ofstream(dir / "Scenes/Main.json") << R"({"Objects": [{"Name": "A", "Components": [{"Class": "Nope"}]}]})";
    std::ofstream(dir / "Resources/Broken.json") << "{";
    // Two more files naming the broken one: it is read three times, its problem listed once.
    std::ofstream(dir / "Resources/Uses1.json") << R"({"Class": "LevelSeries", "Days": [{"Levels": ["Broken"]}]})";
    std::ofstream(dir / "Resources/Uses2.json") << R"({"Class": "LevelSeries", "Days": [{"Levels": ["Broken"]}]})";
    // A level flow without its series: a required reference left out.
    std::ofstream(dir / "Resources/LevelFlowSettings.json") << R"({"Class": "LevelFlowSettings"})";
    RunResult r = RunLidoro("--check-content --content-dir " + dir.string());
    fs::remove_all(dir);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The scene list comes first, then the other files in the order of their paths. Broken.json
    // has one line for its own fault, while each file that refers to it gets a line for the
    // reference, which makes 6 in all.
    const std::string expected = "Scenes/SceneList.json: Scenes[1]: no file Scenes/Gone.json\n"
                                 "Resources/Broken.json: does not parse as JSON\n"
                                 "Resources/LevelFlowSettings.json: levelSeries: missing: LevelFlowSettings needs it\n"
                                 "Resources/Uses1.json: Days[0].Levels[0]: no asset at 'Broken'\n"
                                 "Resources/Uses2.json: Days[0].Levels[0]: no asset at 'Broken'\n"
                                 "Scenes/Main.json: Objects[0].Components[0].Class: unknown class 'Nope'\n"
                                 "Content check: 6 problems in " + dir.string() + "\n";
    EXPECT_EQ(r.output, expected);
}
