// The level's pay-out: a game step while the coins fly, what a coin burst allocates once the
// pool is warm, and the camera blender's update.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Bench/Support/AllocationCounter.h"
#include "Engine/Cameras/CameraBlender.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/Tally/SpriteFlyer.h"
#include "Scripts/Tally/TallyPhase.h"
#include "Scripts/Tally/TallyScreen.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"

namespace {

// The shipped slice played by the bot up to its first tally, with Claim pressable; null when it
// never gets there.
TallyScreen* ReachTally(Engine::Runtime& runtime, benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
    if (runtime.GetService<Engine::SceneLoader>().LoadScene("Main") == nullptr) {
        state.SkipWithError("the main scene did not load");
        return nullptr;
    }
    // The bot plays up to the tally but never gets to tap Claim: the phase stays.
    AutoplayBot bot(runtime, 1, 1e9);
    auto screen = []() -> TallyScreen* {
        auto* controller = LidoroLevelController::Instance();
        auto* phase = controller ? dynamic_cast<TallyPhase*>(controller->GetCurrentPhase()) : nullptr;
        TallyScreen* s = phase != nullptr ? phase->tallyScreen.Get() : nullptr;
        return s != nullptr && s->ClaimButton.Get() != nullptr && s->ClaimButton->interactable ? s : nullptr;
    };
    for (int f = 0; f < 6000 && screen() == nullptr; ++f) runtime.Step();
    if (screen() == nullptr) state.SkipWithError("the slice never reached a pressable tally");
    return screen();
}

// Steps until the burst's coins are all out (or back, for `untilBack`); the frames it stepped.
int StepBurst(Engine::Runtime& runtime, const SpriteFlyer& flyer, bool untilBack) {
    int f = 0;
    for (; f < 600 && (flyer.FlyingCount() > 0) == untilBack; ++f) runtime.Step();
    return f;
}

// A game step of the shown tally with a burst of 30 coins in flight; a new burst starts,
// untimed, whenever the last one has landed.
void BM_TallyFrame(benchmark::State& state) {
    TestSupport::ScopedDataFolder data;
    Engine::Runtime runtime;
    TallyScreen* screen = ReachTally(runtime, state);
    SpriteFlyer* flyer = screen != nullptr ? screen->MoneySpriteFlyer.Get() : nullptr;
    if (flyer == nullptr) return state.SkipWithError("the tally has no coin flyer");
    std::int64_t coinFrames = 0, frames = 0;
    for (auto _ : state) {
        if (flyer->FlyingCount() == 0) {
            state.PauseTiming();
            flyer->CreateAndFly();
            StepBurst(runtime, *flyer, false);
            state.ResumeTiming();
        }
        coinFrames += flyer->FlyingCount();
        runtime.Step();
        ++frames;
    }
    state.counters["coins_in_flight"] = static_cast<double>(coinFrames) / static_cast<double>(frames);
}
BENCHMARK(BM_TallyFrame)->Unit(benchmark::kMicrosecond);

// A whole burst (30 coins out of the pool, their flight, back to the pool) after a warm-up
// burst: the allocations it adds to the game steps it spans.
void BM_CoinBurst(benchmark::State& state) {
    TestSupport::ScopedDataFolder data;
    Engine::Runtime runtime;
    TallyScreen* screen = ReachTally(runtime, state);
    SpriteFlyer* flyer = screen != nullptr ? screen->MoneySpriteFlyer.Get() : nullptr;
    if (flyer == nullptr) return state.SkipWithError("the tally has no coin flyer");
    // The warm-up plays two bursts the way the measured ones play, quiet frames included: a
    // burst's routine (landing sound, particles, the wait after them) can outlast the frames until
    // the next one, so two routines may overlap, and the second of them finds its frame and coin
    // list only once two have been made.
    for (int i = 0; i < 2; ++i) {
        flyer->CreateAndFly();
        runtime.RunFrames(StepBurst(runtime, *flyer, false) + StepBurst(runtime, *flyer, true));
    }
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = BenchSupport::AllocationCounter::Total();
        flyer->CreateAndFly();
        const int frames = StepBurst(runtime, *flyer, false) + StepBurst(runtime, *flyer, true);
        const std::uint64_t burst = BenchSupport::AllocationCounter::Total() - before;
        // The same number of game steps without a burst: what the rest of the game allocates.
        state.PauseTiming();
        const std::uint64_t quietStart = BenchSupport::AllocationCounter::Total();
        runtime.RunFrames(frames);
        const std::uint64_t quiet = BenchSupport::AllocationCounter::Total() - quietStart;
        state.ResumeTiming();
        allocations += static_cast<std::int64_t>(burst) - static_cast<std::int64_t>(quiet);
    }
    state.counters["allocs_per_burst"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CoinBurst)->Unit(benchmark::kMillisecond);

// The blender's update over eight virtual cameras, the live one being blended to (a blend that
// outlasts the run).
void BM_CameraBlend(benchmark::State& state) {
    Engine::RuntimeOptions options;
    options.fixedStep = true;
    options.fixedDelta = 1.0 / 60.0;
    Engine::Runtime runtime(options);
    Engine::SceneObject* main = Engine::SceneObject::Create("Main Camera");
    main->SetTag(Engine::Camera::kMainCameraTag);
    main->AddComponent<Engine::Camera>();
    auto* blender = main->AddComponent<Engine::CameraBlender>();
    blender->updateMode = Engine::CameraBlender::UpdateMode::Manual;
    blender->defaultBlend.style = Engine::CameraBlendDefinition::Style::EaseInOut;
    blender->defaultBlend.time = 1e9f;
    for (int i = 0; i < 8; ++i) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Virtual " + std::to_string(i));
        o->GetTransform()->SetPosition({static_cast<float>(i), 10.0f, 12.0f});
        o->AddComponent<Engine::VirtualCamera>()->priority = i;
        // The first one is cut to; the rest arrive one by one, the last starting the blend.
        runtime.Step();
        blender->ManualUpdate();
    }
    if (!blender->IsBlending()) return state.SkipWithError("no blend under way");
    for (auto _ : state) blender->ManualUpdate();
    state.counters["blending"] = blender->IsBlending() ? 1.0 : 0.0;
}
BENCHMARK(BM_CameraBlend)->Unit(benchmark::kNanosecond);

}  // namespace
