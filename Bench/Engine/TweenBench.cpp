// Cost of stepping running tweens: one manager step over N endless tweens per iteration;
// items/s is tween steps per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"

namespace {

// Each tween reads and writes its own float through a pointer into values, so the vector gets its
// full size first and must not grow or shrink while the tweens exist.
void BM_TweenStepFloats(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::TweenManager& tweens = Engine::TweenManager::Get();
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &values[i];
        // Durations are spread so the tweens don't all turn round on the same step: i = 0 lasts 1
        // s, i = 9999 about 11 s.
        tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetEase(Engine::Ease::InOutSine);
    }
    // A step of zero time before the loop keeps whatever a tween does on its first step out of the
    // measurement.
    tweens.Step(0.0, 0.0);
    for (auto _ : state) {
        tweens.Step(1.0 / 60.0, 1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TweenStepFloats)->Arg(100)->Arg(10000);

// Transform shortcuts: each step also resolves the target's Ref and writes the transform.
void BM_TweenStepTransforms(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::TweenManager& tweens = Engine::TweenManager::Get();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Engine::Transform* t = Engine::SceneObject::Create("o")->GetTransform();
        // Here the tweens share one 2 s duration and start together, so they reach each end on the
        // same step, about every 120th at 1/60 s.
        Engine::TransformTweens::LocalMove(*t, {1, 2, 3}, 2.0f).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    tweens.Step(0.0, 0.0);
    for (auto _ : state) tweens.Step(1.0 / 60.0, 1.0 / 60.0);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TweenStepTransforms)->Arg(1000)->Arg(10000);

}  // namespace
