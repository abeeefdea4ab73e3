// A frame of the edge stones' laying: 96 stones each running a sequence of three steps (move,
// turn, grow), against the same frame stepping as many plain tweens on as many transforms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Tween/TransformTweens.h"
#include "Scripts/EdgeMaking/EdgeMakingController.h"
#include "Scripts/EdgeMaking/EdgeMakingSettings.h"
#include "Scripts/EdgeMaking/EdgeMakingTilesAsset.h"
#include "Scripts/EdgeMaking/EdgeMakingTilesProperties.h"

namespace {

// Times one Runtime::Step() over 96 stones in two set-ups. The first takes the game's own route:
// settings and tiles are filled in, OnSetEdgeTiles is raised, and the laying starts one sequence a
// stone. The second starts the three tweens directly on the transforms. Both use the same runtime
// options, stone components, easings and durations, and both take two steps before timing, so the
// gap between their times is the cost of the sequences and the laying logic.
constexpr int kTiles = 96;
// Long steps: no sequence ends while the benchmark runs.
constexpr float kDuration = 10000.0f;

Engine::RuntimeOptions FixedStep() {
    Engine::RuntimeOptions options;
    options.fixedStep = true;
    // At 1/60 s a step, a 10000 s tween spans 600,000 steps, however fast the machine runs.
    options.fixedDelta = 1.0 / 60.0;
    return options;
}

void BM_EdgeLayingFrame(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
    Engine::Runtime runtime(FixedStep());
    auto settings = std::make_shared<EdgeMakingSettings>();
    settings->delayBetweenLayingTiles = kDuration;
    settings->layingTweenData = {
        {EdgeMakingLayingTweenType::Position, kDuration, 0.0f, Engine::Ease::OutQuad, glm::vec3(0.0f), 0.0f, false, true},
        {EdgeMakingLayingTweenType::Rotation, kDuration, 0.0f, Engine::Ease::OutQuad, glm::vec3(0.0f), 0.0f, false, false},
        {EdgeMakingLayingTweenType::Scale, kDuration, 0.0f, Engine::Ease::OutBack, glm::vec3(0.0f), 1.0f, false, false},
    };
    Engine::SceneObject* holder = Engine::SceneObject::Create("EdgeTiles");
    auto* tiles = holder->AddComponent<EdgeMakingTilesAsset>();
    tiles->SetSettings(settings);
    EdgeMakingTileWave all;
    for (int i = 0; i < kTiles; ++i) {
        Engine::SceneObject* o = Engine::SceneObject::Create("EdgeTile" + std::to_string(i), holder);
        o->GetTransform()->SetLocalPosition({static_cast<float>(i) * 0.5f, 0.0f, 0.0f});
        EdgeMakingTile tile;
        tile.TileTransform = o->GetTransform();
        tile.MeshFilter = o->AddComponent<Engine::MeshFilter>();
        tile.MeshRenderer = o->AddComponent<Engine::MeshRenderer>();
        // Tile i is pushed at position i, so the indexes collected in the wave match the positions
        // in this list; leaving a tile out here would shift them.
        tiles->edgeMakingTiles.push_back(tile);
        all.TileIndexes.push_back(i);
    }
    tiles->tileWaves = {all};
    EdgeMakingTilesProperties style;
    style.Material = std::make_shared<Engine::Material>(nullptr, "Stone");
    runtime.Step();
    EdgeMakingController::OnSetEdgeTiles.Invoke(&style);
    runtime.Step();
    // All 96 sequences must exist after this one step, or the loop would time a partly started
    // wave. Once SkipWithError is called, the body of the timed loop does not run.
    if (tiles->tileLayingSequences.size() != static_cast<std::size_t>(kTiles)) state.SkipWithError("not every stone is laying");
    for (auto _ : state) runtime.Step();
    // One iteration counts as 96 x 3 = 288 items, three a stone, which makes the rate comparable
    // with the baseline's.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTiles * 3);
}
BENCHMARK(BM_EdgeLayingFrame);

// The baseline: the same three tweens a stone, each on its own, no sequence and no routine.
void BM_EdgeLayingPlainTweens(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
    Engine::Runtime runtime(FixedStep());
    Engine::SceneObject* holder = Engine::SceneObject::Create("EdgeTiles");
    for (int i = 0; i < kTiles; ++i) {
        Engine::SceneObject* o = Engine::SceneObject::Create("EdgeTile" + std::to_string(i), holder);
        o->AddComponent<Engine::MeshFilter>();
        o->AddComponent<Engine::MeshRenderer>();
        Engine::Transform& t = *o->GetTransform();
        // One unit above the target, so the move has a distance to cover.
        t.SetLocalPosition({0.0f, 1.0f, 0.0f});
        Engine::TransformTweens::LocalMove(t, glm::vec3(0.0f), kDuration).SetEase(Engine::Ease::OutQuad);
        Engine::TransformTweens::LocalRotate(t, glm::vec3(0.0f), kDuration).SetEase(Engine::Ease::OutQuad);
        Engine::TransformTweens::Scale(t, 1.0f, kDuration).SetEase(Engine::Ease::OutBack);
    }
    runtime.Step();
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTiles * 3);
}
BENCHMARK(BM_EdgeLayingPlainTweens);

}  // namespace
