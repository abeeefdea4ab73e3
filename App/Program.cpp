#include "App/Program.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/Options.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Presenter.h"
#include "Engine/Platform/Screenshot.h"
#include "Engine/Platform/Window.h"

namespace App {
namespace {

bool ShouldStop(const Options& o, const Engine::Runtime& runtime, long long frame) {
    if (o.frames && frame >= *o.frames) return true;
    if (o.seconds && const_cast<Engine::Runtime&>(runtime).GetTime().time + 1e-9 >= *o.seconds) return true;
    return false;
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

    // Headless runs and screenshots step at a fixed delta; the window follows the clock.
    const bool windowed = !o.headless || !o.screenshotPath.empty();
    const bool fixed = o.headless || !o.screenshotPath.empty();
    std::unique_ptr<Engine::Platform::Window> window;
    std::unique_ptr<Engine::Platform::Presenter> presenter;
    if (windowed) {
        Engine::Platform::WindowOptions wo;
        wo.hidden = !o.screenshotPath.empty();
        wo.vsync = !fixed;
        try {
            window = std::make_unique<Engine::Platform::Window>(wo);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "lidoro: %s\n", e.what());
            return 1;
        }
        presenter = std::make_unique<Engine::Platform::Presenter>();
    }

    Engine::RuntimeOptions ro;
    ro.fixedStep = fixed;
    ro.fixedDelta = o.fixedStep;
    Engine::Runtime runtime(ro);
    runtime.RunStartupHooksOnce();

    long long frame = 0;
    while (!runtime.IsQuitRequested() && !ShouldStop(o, runtime, frame)) {
        if (window && !window->PumpEvents()) break;
        runtime.Step();
        ++frame;
        if (window && o.screenshotPath.empty()) {
            presenter->Render(window->GetDrawableSize());
            window->SwapBuffers();
        }
    }
    if (window && !o.screenshotPath.empty()) {
        presenter->Render(window->GetDrawableSize());
        std::string error;
        if (!Engine::Platform::WriteFramebufferPng(o.screenshotPath, window->GetDrawableSize(), error)) {
            std::fprintf(stderr, "lidoro: screenshot failed: %s\n", error.c_str());
            return 1;
        }
        Engine::Log::Info("Wrote screenshot " + o.screenshotPath);
    }
    Engine::Log::Info("Stopped after " + std::to_string(frame) + " frames");
    return 0;
}

}  // namespace App
