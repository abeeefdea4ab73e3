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
    std::optional<int> deviceMemoryMB;         // play a device with this much memory
    std::optional<int> deviceScreenWidth, deviceScreenHeight;  // and this screen
    // --clock: the local clock starts at this "YYYY-MM-DD HH:MM:SS" and runs on from there.
    std::string clock;
    // --open-notification: the id of the notification the player opened the game from.
    std::optional<int> openNotification;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was fine
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace App
