// One game step of a runner level built in code: the runner riding a 100-unit track past N
// hazards (trigger volumes), so the trigger pass is measured with the movement. items/s is steps.
#include <benchmark/benchmark.h>

#include "Corvel/Runner/ConstantForwardMovement.h"
#include "Corvel/Runner/Hazard.h"
#include "Corvel/Runner/InteractableObject.h"
#include "Corvel/Runner/InteractableObjectsController.h"
#include "Corvel/Runner/RunnerController.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/SphereCollider.h"

namespace {

using namespace Ombrix::Corvel::Runner;

// Builds the level by hand, then times whole Runtime steps. The layers tie it together: the runner
// on layer 8 finds the track through PathMask (layer 9), and each hazard finds the runner through
// its Player mask (layer 8), so a changed layer number must change in both places.
void BM_RunnerStep(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogLevel::Off);
    Engine::RuntimeOptions options;
    options.fixedDelta = 1.0 / 60.0;
    Engine::Runtime runtime(options);
    Engine::SceneObject* track = Engine::SceneObject::Create("Track");
    track->SetLayer(9);
    auto* box = track->AddComponent<Engine::BoxCollider>();
    // Half the height below zero puts the top face at y = 0. Along z the box runs from 0 to 100.
    box->center = {0.0f, -0.5f, 50.0f};
    box->size = {4.0f, 1.0f, 100.0f};

    Engine::SceneObject* runnerObject = Engine::SceneObject::Create("Runner");
    runnerObject->SetLayer(8);
    // Stays inactive until its components and their fields are set, so the runner is first
    // activated fully configured. The hazard holder below is handled the same way.
    runnerObject->SetActive(false);
    auto* runner = runnerObject->AddComponent<RunnerController>();
    runnerObject->AddComponent<Engine::SphereCollider>()->radius = 0.5f;
    auto* movement = runnerObject->AddComponent<ConstantForwardMovement>();
    movement->RunnerController = runner;
    movement->PathMask = Engine::LayerMask::Of({9});
    movement->PathWidth = 3.0f;
    movement->ForwardMovementSpeed = 10.0f;
    movement->PlayerRadius = 0.5f;
    runnerObject->SetActive(true);

    Engine::SceneObject* holder = Engine::SceneObject::Create("Hazards");
    holder->SetActive(false);
    const int hazards = static_cast<int>(state.range(0));
    for (int i = 0; i < hazards; ++i) {
        Engine::SceneObject* h = Engine::SceneObject::Create("Hazard", holder);
        // Hazards cycle through four lanes at x = -1.5, -0.5, 0.5 and 1.5, and z is spread evenly
        // from 2 to just under 98. With 50 hazards the spacing is 1.92, so the last one sits at z
        // = 96.08.
        h->GetTransform()->SetPosition({-1.5f + 3.0f * static_cast<float>(i % 4) / 3.0f, 0.0f, 2.0f + 96.0f * static_cast<float>(i) / hazards});
        auto* trigger = h->AddComponent<Engine::BoxCollider>();
        trigger->size = {0.5f, 1.0f, 0.5f};
        trigger->SetTrigger(true);
        h->AddComponent<InteractableObject>()->Player = Engine::LayerMask::Of({8});
        h->AddComponent<Hazard>();
    }
    auto* objects = holder->AddComponent<InteractableObjectsController>();
    holder->SetActive(true);
    objects->EnableInteractableObjectsOnStart();
    runner->StartRun();
    // One step before the loop keeps the first step after the start out of the timing.
    runtime.Step();
    for (auto _ : state) {
        runtime.Step();
        // Restarts the run shortly before the track ends at z = 100, so the runner always has
        // ground ahead. The reset happens inside the timed loop, so its cost is spread over the
        // steps.
        if (runnerObject->GetTransform()->GetPosition().z > 99.0f) {
            runner->ResetController();
            objects->ResetInteractableObjects();
            runner->StartRun();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_RunnerStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
