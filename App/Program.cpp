#include "App/Program.h"

#include <cstdio>
#include <string>
#include <vector>

#include "App/Options.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/ContentCheck.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

namespace App {
namespace {

int CheckContent() {
    const auto root = Engine::AssetDatabase::DefaultContentRoot();
    // The problems are printed below, once each.
    const Engine::LogLevel level = Engine::Log::GetStderrLevel();
    Engine::Log::SetStderrLevel(Engine::LogLevel::Off);
    const std::vector<std::string> problems = Engine::ContentCheck::Run(root);
    Engine::Log::SetStderrLevel(level);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("Content check: no problems in %s\n", root.string().c_str());
        return 0;
    }
    std::printf("Content check: %zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s", root.string().c_str());
    return 1;
}

}  // namespace

int RunProgram(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lidoro: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    Engine::Log::SetStderrLevel(o.logLevel);
    if (o.contentDir) Engine::AssetDatabase::SetDefaultContentRoot(*o.contentDir);
    if (o.checkContent) return CheckContent();

    Engine::RuntimeOptions ro;
    ro.fixedStep = true;
    ro.fixedDelta = o.fixedStep;
    Engine::Runtime runtime(ro);
    runtime.RunStartupHooksOnce();

    long long frame = 0;
    while (!runtime.IsQuitRequested()) {
        if (o.frames && frame >= *o.frames) break;
        if (o.seconds && runtime.GetTime().time + 1e-9 >= *o.seconds) break;
        if (!o.headless && !o.frames && !o.seconds) {
            std::fprintf(stderr, "lidoro: the window is not available in this build yet; run with --headless\n");
            return 1;
        }
        runtime.Step();
        ++frame;
    }
    Engine::Log::Info("Stopped after " + std::to_string(frame) + " frames");
    return 0;
}

}  // namespace App
