#include "App/Program.h"

#include <cstdio>
#include <string>
#include <vector>

#include "App/Options.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

namespace App {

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
