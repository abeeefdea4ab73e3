#include "App/Program.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/Options.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/ContentCheck.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Presenter.h"
#include "Engine/Platform/Screenshot.h"
#include "Engine/Platform/Window.h"
#include "Engine/Storage/DataFolder.h"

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

bool ShouldStop(const Options& o, const Engine::Runtime& runtime, long long frame) {
    if (o.frames && frame >= *o.frames) return true;
    if (o.seconds && const_cast<Engine::Runtime&>(runtime).GetTime().time + 1e-9 >= *o.seconds) return true;
    return false;
}

// Removes the --fresh folder when the program ends, after the runtime has closed the store.
struct FreshFolder {
    std::filesystem::path path;
    ~FreshFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// Chooses the persistent data folder before anything can open saved data. A folder given on the
// command line that cannot be made stops the program; the default one is made when something is
// first saved, and trouble with it is logged by the store, which then keeps values in memory.
bool ChooseDataFolder(const Options& o, FreshFolder& fresh) {
    try {
        if (o.fresh) {
            fresh.path = Engine::DataFolder::CreateTemporary();
            Engine::DataFolder::SetPath(fresh.path);
        } else if (!o.dataDir.empty()) {
            Engine::DataFolder::SetPath(std::filesystem::absolute(o.dataDir));
            Engine::DataFolder::Ensure();
        }
        Engine::Log::Info("Saved data in " + Engine::DataFolder::Path().string() + (o.fresh ? " (fresh, removed on exit)" : ""));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lidoro: %s\n", e.what());
        return false;
    }
    return true;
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
    if (!o.contentDir.empty()) Engine::AssetDatabase::SetDefaultContentRoot(std::filesystem::absolute(o.contentDir));
    if (o.checkContent) return CheckContent();
    FreshFolder fresh;
    if (!ChooseDataFolder(o, fresh)) return 1;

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
