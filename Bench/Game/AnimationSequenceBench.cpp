// A thousand looping move, rotate and wait sequences stepped one frame at a time: their cost is
// the tweens they drive plus a routine resume per part change.
#include <benchmark/benchmark.h>

#include <memory>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Kerno/SimpleAnimations/AnimationAddMovement.h"
#include "Kerno/SimpleAnimations/AnimationRotate.h"
#include "Kerno/SimpleAnimations/AnimationSequence.h"
#include "Kerno/SimpleAnimations/AnimationWait.h"

namespace {

using namespace Ombrix::Kerno::SimpleAnimations;

void BM_AnimationSequences(benchmark::State& state) {
    Engine::RuntimeOptions options;
    // A fixed step makes each iteration advance the animations by the same 1/60 s, however fast
    // the loop runs.
    options.fixedStep = true;
    options.fixedDelta = 1.0 / 60.0;
    Engine::Runtime runtime(options);
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = Engine::SceneObject::Create("Mover");
        // The object stays inactive until its parts and flags are set, so PlayOnStart can't start
        // a sequence that is still empty.
        o->SetActive(false);
        auto* sequence = o->AddComponent<AnimationSequence>();
        auto move = std::make_unique<AnimationAddMovement>();
        move->Target = o->GetTransform();
        move->Movement = {1, 0, 0};
        // Slightly different lengths, 0.5 s for the first and about 1.5 s for the thousandth,
        // spread the part changes over many frames.
        move->Duration = 0.5f + 0.001f * static_cast<float>(i);
        move->PlayReverse = true;
        auto turn = std::make_unique<AnimationRotate>();
        turn->Target = o->GetTransform();
        turn->EndRotation = {0, 90, 0};
        turn->Duration = 0.4f;
        auto wait = std::make_unique<AnimationWait>();
        wait->Duration = 0.2f;
        // The sequence takes ownership here and the local pointers become null, so each part must
        // be filled in before its push. The order of the pushes is the order of the parts.
        sequence->AnimationParts.push_back(std::move(move));
        sequence->AnimationParts.push_back(std::move(turn));
        sequence->AnimationParts.push_back(std::move(wait));
        sequence->PlayOnStart = true;
        sequence->Loop = true;
        o->SetActive(true);
    }
    // Two frames let the sequences start before timing begins.
    runtime.RunFrames(2);
    for (auto _ : state) runtime.Step();
    // One item is one sequence advanced by one frame.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AnimationSequences)->Arg(1000);

}  // namespace
