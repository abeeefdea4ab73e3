// Costs that must grow with the count, not its square: moving triggers, and destroying
// objects that own routines. Each runs at several sizes, so the table shows the growth.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Routines/Awaitables.h"

namespace {

// A step of a wanderer kept on [0, side]: it bounces off the edges.
float Bounce(float v, float side) {
    if (v < 0.0f) return -v;
    if (v > side) return 2.0f * side - v;
    return v;
}

// Sphere triggers wandering over a square whose area grows with their number, so each
// touches about the same few others at every size. They stay on the square: drifting off it,
// they would thin out the longer a run lasts, and the sizes run for different numbers of frames.
// One frame: move them all, step.
void BM_MovingTriggers(benchmark::State& state) {
    Engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    const float side = 2.0f * std::sqrt(static_cast<float>(count));
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> place(0.0f, side), step(-0.1f, 0.1f);
    std::vector<Engine::Transform*> moving;
    for (int i = 0; i < count; ++i) {
        auto* o = Engine::SceneObject::Create("t");
        o->GetTransform()->SetPosition({place(rng), 0.0f, place(rng)});
        auto* s = o->AddComponent<Engine::SphereCollider>();
        s->radius = 0.5f;
        s->SetTrigger(true);
        moving.push_back(o->GetTransform());
    }
    runtime.Step();
    for (auto _ : state) {
        for (Engine::Transform* t : moving) {
            const glm::vec3 p = t->GetPosition();
            t->SetPosition({Bounce(p.x + step(rng), side), p.y, Bounce(p.z + step(rng), side)});
        }
        runtime.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MovingTriggers)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

class Looper : public Engine::Component {
protected:
    void OnStart() override { StartRoutine(Loop()); }

private:
    Engine::Routine Loop() {
        for (;;) co_await Engine::NextFrame{};
    }
};

// Destroying every object, each owning a waiting routine, and the frame that deletes them.
void BM_DestroyRoutineOwners(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<Engine::Runtime>();
        std::vector<Engine::SceneObject*> objects;
        objects.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            objects.push_back(Engine::SceneObject::Create("o"));
            objects.back()->AddComponent<Looper>();
        }
        runtime->Step();
        state.ResumeTiming();
        for (Engine::SceneObject* o : objects) Engine::Destroy(o);
        runtime->Step();
        state.PauseTiming();
        if (runtime->GetRoutines().LiveCount() != 0) state.SkipWithError("routines outlived their owners");
        runtime.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DestroyRoutineOwners)->Arg(1024)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
