// The bot's own work per frame with the HUD up and the settings popup open: finding the
// current phase, and a strategy checking each frame whether a switch can be tapped.
#include <benchmark/benchmark.h>

#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Kerno/UI/Popup.h"
#include "Kerno/UI/PopupManager.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"

namespace {

void BM_AutoplayBotFrame(benchmark::State& state) {
    TestSupport::ScopedDataFolder data;
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
    Engine::Runtime runtime;
    if (runtime.GetService<Engine::SceneLoader>().LoadScene("Main") == nullptr) state.SkipWithError("the main scene did not load");
    runtime.RunFrames(5);
    auto* popup = runtime.GetScenes().FindFirst<Ombrix::Kerno::UI::Popup>();
    if (popup == nullptr) state.SkipWithError("no popup in the HUD");
    else popup->Show();
    runtime.RunFrames(2);
    Engine::Input& input = runtime.GetService<Engine::Input>();
    AutoplayBot bot(runtime, 1, 1e9);
    AutoplayFinger finger;
    Engine::Random random(1);
    AutoplayContext context(runtime, finger, random);
    for (auto _ : state) {
        bot.Pump(input);
        benchmark::DoNotOptimize(context.CanTapUI("Music"));
    }
}
BENCHMARK(BM_AutoplayBotFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
