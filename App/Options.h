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
    unsigned long long seed = 0;
    Engine::LogLevel logLevel = Engine::LogLevel::Info;
    std::string screenshotPath;  // empty: no screenshot
    std::string dataDir;         // empty: the default persistent data folder
    bool fresh = false;          // empty saved data in a temporary folder
    bool checkContent = false;
    std::string contentDir;      // empty: the built-in content folder
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was fine
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace App
