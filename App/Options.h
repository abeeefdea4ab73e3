#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"

namespace App {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    double fixedStep = 1.0 / 60.0;
    bool fixedStepGiven = false;  // a windowed run then steps at fixedStep too
    unsigned long long seed = 0;
    Engine::LogLevel logLevel = Engine::LogLevel::Info;
    std::string screenshotPath;  // empty: no screenshot
    std::string dataDir;         // empty: the default persistent data folder
    bool fresh = false;          // empty saved data in a temporary folder
    std::string contentDir;      // empty: the shipped Content folder
    std::string inputScriptPath; // empty: no scripted input
    bool checkContent = false;   // load every content file, report, exit
    std::string authorEdgeTiles; // --author-edge-tiles: the pool template to prepare, then exit
    bool authorDecorationBounds = false; // --author-decoration-bounds: recompute the decorations' boxes, then exit
    std::string outputPath;      // --output: where --author-edge-tiles or --author-decoration-bounds writes
                                 // (default over the files themselves)
    std::optional<int> deviceMemoryMB;         // play a device with this much memory
    std::optional<int> deviceScreenWidth, deviceScreenHeight;  // and this screen
    int workerThreads = 0;       // threads of the engine's worker pool; 0: from the CPUs the process may use
    // --clock: the local clock starts at this "YYYY-MM-DD HH:MM:SS" and runs on from there.
    std::string clock;
    // --open-notification: the id of the notification the player opened the game from.
    std::optional<int> openNotification;
    bool autoplay = false;       // the bot plays with synthetic taps
    double autoplayTimeout = 120.0;  // seconds a phase may take under the bot
    std::string screenshotPhase;     // empty: the screenshot is the last frame
    double screenshotPhaseDelay = 1.0;  // seconds after the phase first becomes current
    // --autoplay-levels: stop once this many levels have been played to their end.
    std::optional<int> autoplayLevels;
    std::string recordPath;      // --record: write the run's input here at exit
    std::string replayPath;      // --replay: play a recorded run's input instead of the device or the bot
    int memoryEvery = 0;         // --memory-every: log memory and live counts every N completed levels
    bool stateHash = false;      // --state-hash: print the game state's hash at each level end and at exit
    // Frames per second a window is held to; 0 unpaced, -1 the device's target rate (which
    // the quality choice sets at start: 30 on a weak phone, else 60).
    int fps = -1;
    int windowWidth = 540;       // the window's size in screen points
    int windowHeight = 960;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was fine
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace App
