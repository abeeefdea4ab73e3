#include "App/Program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include "App/ContentFolder.h"
#include "App/DecorationBoundsAuthoring.h"
#include "App/EdgeTileAuthoring.h"
#include "App/Options.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Render/Camera.h"
#include "App/PhaseScreenshot.h"
#include "App/ProgramVersion.h"
#include "Scripts/Debug/StateHash.h"
#include "Engine/Content/ContentHash.h"
#include "Engine/Input/InputRecorder.h"
#include "Engine/Input/InputRecording.h"
#include "Engine/Render/RenderTexturePool.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Device/DesktopNotificationCenter.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Input/InputScriptPlayer.h"
#include "Engine/Platform/Audio/OpenALAudioBackend.h"
#include "Engine/Platform/FramePacer.h"
#include "Engine/Platform/Input/SdlInputSource.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Content/ContentCheck.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Presenter.h"
#include "Engine/Platform/Screenshot.h"
#include "Engine/Platform/Window.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Threading/WorkerPool.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Scripts/LidoroLevelController.h"

namespace App {
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// A window on a machine without a display would run unseen through a fallback driver. A driver
// chosen on purpose (SDL_VIDEODRIVER, as the tests do) is the caller's business.
bool NoDisplayForAWindow(const char* driver) {
    if (IsSet("SDL_VIDEODRIVER")) return false;
    if (driver == nullptr) return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY");
    const std::string name = driver;
    return name == "offscreen" || name == "dummy";
}

constexpr const char* kNoDisplay = "lidoro: no display; use --headless or --screenshot FILE.png\n";
// A phase screenshot without a stop condition gives up after this much game time.
constexpr double kPhaseScreenshotLimit = 600.0;

bool ShouldStop(const Options& o, const Engine::Runtime& runtime, long long frame) {
    const double time = const_cast<Engine::Runtime&>(runtime).GetTime().time + 1e-9;
    if (o.frames && frame >= *o.frames) return true;
    if (o.seconds && time >= *o.seconds) return true;
    if (!o.screenshotPhase.empty() && !o.frames && !o.seconds && time >= kPhaseScreenshotLimit) return true;
    return false;
}

bool WriteScreenshot(const Options& o, Engine::Runtime& runtime, Engine::Platform::Window& window, Engine::Platform::Presenter& presenter) {
    std::string error;
    presenter.Render(runtime, window.GetDrawableSize());
    if (!Engine::Platform::WriteFramebufferPng(o.screenshotPath, window.GetDrawableSize(), error)) {
        std::fprintf(stderr, "lidoro: screenshot failed: %s\n", error.c_str());
        return false;
    }
    Engine::Log::Info("Wrote screenshot " + o.screenshotPath);
    return true;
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

std::string Hex(std::uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
    return text;
}

void PrintStateHash(Engine::Runtime& runtime, const std::string& when) {
    std::printf("State hash %s: %s\n", when.c_str(), Hex(StateHash::Compute(runtime)).c_str());
    std::fflush(stdout);
}

// Resident memory and what the engine holds alive, for soaks that look for growth.
void LogMemory(Engine::Runtime& runtime, int level) {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    const auto& pool = runtime.GetService<Engine::RenderTexturePool>();
    Engine::Log::Info("Memory after level " + std::to_string(level) + ": " + std::to_string(resident * (sysconf(_SC_PAGESIZE) / 1024)) +
                      " KiB resident, " + std::to_string(Engine::ObjectTable::LiveCount()) + " objects, " +
                      std::to_string(runtime.GetRoutines().LiveCount()) + " routines, " +
                      std::to_string(runtime.GetService<Engine::TweenManager>().ActiveCount()) + " tweens, " +
                      std::to_string(pool.FreeCount() + pool.InUseCount()) + " pooled textures");
}

int CompletedLevels() {
    const LidoroLevelController* controller = LidoroLevelController::Instance();
    return controller ? controller->GetCompletedLevelCount() : 0;
}

// Writes the run's input when the run ends, whichever way it ends after the first frame.
struct RecordingWriter {
    std::string path;
    Engine::InputRecording header;
    std::unique_ptr<Engine::InputRecorder> recorder;
    ~RecordingWriter() {
        if (!recorder) return;
        header.script = recorder->GetScript();
        std::string error;
        if (SaveInputRecording(header, path, error)) {
            Engine::Log::Info("Recorded " + std::to_string(header.script.FrameCount()) + " frames to " + path);
        } else {
            std::fprintf(stderr, "lidoro: --record: %s\n", error.c_str());
        }
    }
};

// A recording made by another program version or on other content would not play the same game.
bool CheckRecording(const Engine::InputRecording& r, const std::string& path, std::uint64_t contentHash) {
    if (r.programVersion != kProgramVersion) {
        std::fprintf(stderr, "lidoro: --replay: %s was recorded by version %s, this is version %s\n", path.c_str(), r.programVersion.c_str(),
                     kProgramVersion);
        return false;
    }
    if (r.contentHash != contentHash) {
        std::fprintf(stderr, "lidoro: --replay: %s was recorded on other content (hash %s, this content %s)\n", path.c_str(),
                     Hex(r.contentHash).c_str(), Hex(contentHash).c_str());
        return false;
    }
    return true;
}

// Everything after option parsing; start-up failures return non-zero after one message.
int Run(Options o, const char* argv0) {
    Engine::Log::SetStderrLevel(o.logLevel);
    // Made once, before anything draws: passes only borrow its threads.
    Engine::WorkerPool::Configure(o.workerThreads > 0 ? o.workerThreads : Engine::WorkerPool::DefaultThreadCount());
    // A script that cannot be read is a bad option value, reported before anything starts.
    std::string error;
    std::optional<Engine::InputScript> script;
    if (!o.inputScriptPath.empty()) {
        script = Engine::LoadInputScript(o.inputScriptPath, error);
        if (!script) {
            std::fprintf(stderr, "lidoro: --input-script: %s\n", error.c_str());
            return 2;
        }
    }

    std::optional<Engine::InputRecording> replay;
    if (!o.replayPath.empty()) {
        replay = Engine::LoadInputRecording(o.replayPath, error);
        if (!replay) {
            std::fprintf(stderr, "lidoro: --replay: %s\n", error.c_str());
            return 2;
        }
        // The recorded run's numbers, whatever the command line says.
        o.seed = replay->seed;
        o.fixedStep = replay->fixedStep;
        o.fixedStepGiven = true;
    }

    const bool visibleWindow = !o.headless && o.screenshotPath.empty();
    if (visibleWindow && NoDisplayForAWindow(nullptr)) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }

    FreshFolder fresh;
    if (!ChooseDataFolder(o, fresh)) return 1;

    const std::filesystem::path content = FindContentFolder(o.contentDir, argv0);
    const std::string mainScene = FindMainScene(content, error);
    if (mainScene.empty()) {
        std::fprintf(stderr, "lidoro: %s\n", error.c_str());
        return 1;
    }
    Engine::AssetDatabase::SetDefaultContentRoot(content);
    std::uint64_t contentHash = 0;
    if (replay || !o.recordPath.empty()) {
        contentHash = Engine::ContentHash::OfFolder(content);
        if (replay && !CheckRecording(*replay, o.replayPath, contentHash)) return 2;
    }

    // Headless runs and screenshots step at a fixed delta; the window follows the clock.
    const bool windowed = !o.headless || !o.screenshotPath.empty();
    const bool fixed = o.headless || !o.screenshotPath.empty() || o.fixedStepGiven;
    std::unique_ptr<Engine::Platform::Window> window;
    std::unique_ptr<Engine::Platform::Presenter> presenter;
    if (windowed) {
        Engine::Platform::WindowOptions wo;
        wo.hidden = !o.screenshotPath.empty();
        wo.vsync = !fixed;
        wo.width = o.windowWidth;
        wo.height = o.windowHeight;
        try {
            window = std::make_unique<Engine::Platform::Window>(wo);
            presenter = std::make_unique<Engine::Platform::Presenter>();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "lidoro: %s\n", e.what());
            return 1;
        }
        if (visibleWindow && NoDisplayForAWindow(SDL_GetCurrentVideoDriver())) {
            std::fputs(kNoDisplay, stderr);
            return 1;
        }
        Engine::Log::Info("Rendering with " + window->GetRendererName());
    }

    Engine::RuntimeOptions ro;
    ro.fixedStep = fixed;
    ro.fixedDelta = o.fixedStep;
    ro.seed = o.seed;
    Engine::Runtime runtime(ro);
    // A weak phone on the command line: the quality choice at start reads these.
    Engine::DeviceInfo& device = runtime.GetService<Engine::DeviceInfo>();
    if (o.deviceMemoryMB) device.SetSystemMemoryMB(*o.deviceMemoryMB);
    if (o.deviceScreenWidth) device.SetScreenResolution(*o.deviceScreenWidth, *o.deviceScreenHeight);
    Engine::Input& input = runtime.GetService<Engine::Input>();
    // The clock first: the notification store shows what came due while the game was closed.
    if (!o.clock.empty()) runtime.GetService<Engine::LocalClock>().StartAt(*Engine::LocalClock::Parse(o.clock));
    if (o.openNotification) runtime.GetService<Engine::DesktopNotificationCenter>().SetLaunchNotificationId(*o.openNotification);
    std::unique_ptr<Engine::Platform::SdlInputSource> sdlInput;
    if (window) {
        input.SetScreenSize(window->GetDrawableSize());
        // The game projects through the camera before the first frame is drawn (and a
        // screenshot run draws only its last one).
        Engine::Camera::SetScreenSize(window->GetDrawableSize().x, window->GetDrawableSize().y);
        sdlInput = std::make_unique<Engine::Platform::SdlInputSource>(input, window->GetDrawableSize(), window->GetWindowSize());
        window->AddEventHandler([&](const SDL_Event& e) {
            sdlInput->HandleEvent(e);
            presenter->HandleEvent(e);
        });
    }
    std::unique_ptr<Engine::InputScriptPlayer> player;
    if (script) {
        Engine::Log::Info("Replaying " + o.inputScriptPath + " (" + std::to_string(script->FrameCount()) + " frames)");
        player = std::make_unique<Engine::InputScriptPlayer>(input, std::move(*script));
    } else if (replay) {
        Engine::Log::Info("Replaying " + o.replayPath + " (" + std::to_string(replay->script.FrameCount()) + " frames, seed " +
                          std::to_string(o.seed) + ")");
        player = std::make_unique<Engine::InputScriptPlayer>(input, std::move(replay->script));
    }
    if (!window) {
        // Without a window the camera projects onto the screen the touches come from (a replay's
        // recorded one included), so the world and the UI agree on where a touch is.
        const glm::vec2 screen = input.GetScreenSize();
        Engine::Camera::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    RecordingWriter recording;
    if (!o.recordPath.empty()) {
        recording.path = o.recordPath;
        recording.header.programVersion = kProgramVersion;
        recording.header.seed = o.seed;
        recording.header.fixedStep = o.fixedStep;
        recording.header.contentHash = contentHash;
        recording.recorder = std::make_unique<Engine::InputRecorder>(runtime);
    }

    // Sound plays through the device when there is a window; headless runs stay silent.
    if (window && o.screenshotPath.empty())
        runtime.GetService<Engine::AudioEngine>().SetBackend(Engine::Platform::OpenALAudioBackend::Create());
    // The loader runs the startup hooks once the scene's objects exist, so self-creating
    // services land in the main scene rather than in the empty one it replaces.
    if (!runtime.GetService<Engine::SceneLoader>().LoadScene(mainScene)) {
        std::fprintf(stderr, "lidoro: the main scene '%s' in '%s' cannot be loaded (see the errors above)\n", mainScene.c_str(),
                     content.string().c_str());
        return 1;
    }
    Engine::Log::Info("Started scene " + mainScene + " from " + content.string());

    std::unique_ptr<AutoplayBot> bot;
    if (o.autoplay) {
        bot = std::make_unique<AutoplayBot>(runtime, o.seed, o.autoplayTimeout);
        Engine::Log::Info("Autoplay: on (seed " + std::to_string(o.seed) + ")");
    }
    std::optional<PhaseScreenshot> phaseShot;
    if (!o.screenshotPhase.empty()) phaseShot.emplace(o.screenshotPhase, o.screenshotPhaseDelay);

    // Screenshot runs draw once at the end and need no pacing.
    const bool paced = window && o.screenshotPath.empty();
    Engine::Platform::FramePacer pacer(paced && o.fps >= 0 ? o.fps : 0);
    long long frame = 0;
    int levelsDone = 0;
    const bool replaying = !o.replayPath.empty();
    // The bot's one line at the end of its run, stuck or not.
    auto summary = [&] {
        if (!bot) return;
        Engine::Log::Info("Autoplay: " + std::to_string(CompletedLevels()) + " levels completed, " + std::to_string(bot->PhasesSeen()) +
                          " phases, " + std::to_string(bot->Gestures()) + " gestures, " + (bot->HasFailed() ? "1" : "0") + " stuck");
    };
    while (!runtime.IsQuitRequested() && !ShouldStop(o, runtime, frame)) {
        if (window && !window->PumpEvents()) break;
        runtime.Step();
        ++frame;
        if (const int done = CompletedLevels(); done != levelsDone) {
            levelsDone = done;
            if (o.stateHash) PrintStateHash(runtime, "after level " + std::to_string(done));
            if (o.memoryEvery > 0 && done % o.memoryEvery == 0) LogMemory(runtime, done);
            if (o.autoplayLevels && done >= *o.autoplayLevels) break;
        }
        // A replay ends where its recording did.
        if (replaying && player->IsFinished()) break;
        // Broken content keeps playing, so a designer sees the rest, but it is said once.
        if (frame == 1 && Engine::LoadContext::ProcessProblemCount() > 0) {
            Engine::Log::Warning(std::to_string(Engine::LoadContext::ProcessProblemCount()) +
                                 " content problems; run --check-content for the list");
        }
        if (bot && bot->HasFailed()) {
            summary();
            return 3;
        }
        if (phaseShot && phaseShot->IsDue(runtime)) {
            if (!WriteScreenshot(o, runtime, *window, *presenter)) return 1;
            Engine::Log::Info("Stopped after " + std::to_string(frame) + " frames");
            return 0;
        }
        if (window && o.screenshotPath.empty()) {
            presenter->Render(runtime, window->GetDrawableSize());
            window->SwapBuffers();
            // The quality choice may change the device's rate at any frame.
            if (o.fps < 0) pacer.SetRate(device.GetTargetFrameRate());
            pacer.Wait();
        }
    }
    // Quitting loses focus first, so whatever is kept on backgrounding is saved.
    input.SetFocus(false);
    summary();
    if (o.stateHash) PrintStateHash(runtime, "at exit");
    if (phaseShot) {
        if (phaseShot->HasSeenPhase()) {
            std::fprintf(stderr, "lidoro: --screenshot-phase: the run ended before %g s of phase '%s' had passed\n", phaseShot->Delay(),
                         phaseShot->PhaseName().c_str());
        } else {
            std::fprintf(stderr, "lidoro: --screenshot-phase: phase '%s' never became current\n", phaseShot->PhaseName().c_str());
        }
        return 1;
    }
    if (window && !o.screenshotPath.empty() && !WriteScreenshot(o, runtime, *window, *presenter)) return 1;
    Engine::Log::Info("Stopped after " + std::to_string(frame) + " frames");
    return 0;
}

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
    if (parsed.options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // Whatever goes wrong below ends with a message, never a crash.
    try {
        if (parsed.options.checkContent) {
            Engine::Log::SetStderrLevel(parsed.options.logLevel);
            Engine::AssetDatabase::SetDefaultContentRoot(FindContentFolder(parsed.options.contentDir, argc > 0 ? argv[0] : nullptr));
            return CheckContent();
        }
        if (!parsed.options.authorEdgeTiles.empty()) {
            Engine::Log::SetStderrLevel(parsed.options.logLevel);
            Engine::AssetDatabase::SetDefaultContentRoot(FindContentFolder(parsed.options.contentDir, argc > 0 ? argv[0] : nullptr));
            return AuthorEdgeTiles(parsed.options.authorEdgeTiles, parsed.options.outputPath);
        }
        if (parsed.options.authorDecorationBounds) {
            Engine::Log::SetStderrLevel(parsed.options.logLevel);
            Engine::AssetDatabase::SetDefaultContentRoot(FindContentFolder(parsed.options.contentDir, argc > 0 ? argv[0] : nullptr));
            return AuthorDecorationBounds(parsed.options.outputPath);
        }
        return Run(parsed.options, argc > 0 ? argv[0] : nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lidoro: stopped by an error: %s\n", e.what());
        return 1;
    }
}

}  // namespace App
