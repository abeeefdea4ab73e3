// Mowing's hot paths: one mower stamp on the shipped cut mask against one region copy of the box
// it changed (bound: within 2x), the whole-lawn cut against one clear of the mask (bound: 1.5x), and
// the off-lawn edge walk with the finger far past the lawn's corner (at most distance / 0.1 + 1
// probes; bound: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "Bench/Support/WallClock.h"
#include "Corvel/ScratchAndPaint/BrushShaders.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Mesh/Mesh.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Render/Graphics.h"
#include "Scripts/BrushLD.h"
#include "Scripts/GrassCutting/GrassToolMovement.h"
#include "Scripts/GrassCutting/GrassToolTexturePainting.h"

namespace {

using BenchSupport::Clock;
using BenchSupport::Seconds;

// The shipped mask: 256 texels a side, brush radius 0.1, a soft round brush of 32 texels.
GrassToolTexturePainting* MakePainting() {
    auto settings = std::make_shared<GrassToolTextureSettings>();
    settings->textureSize = 256;
    settings->brushRadius = 0.1f;
    settings->brushTexture = std::make_shared<Engine::Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot((static_cast<float>(x) + 0.5f) / 32.0f - 0.5f, (static_cast<float>(y) + 0.5f) / 32.0f - 0.5f) * 2.0f;
            settings->brushTexture->SetPixel(x, y, Engine::Color(1.0f, 1.0f, 1.0f, std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f)));
        }
    }
    auto* o = Engine::SceneObject::Create("GrassTool");
    o->SetActive(false);
    auto* brush = Engine::SceneObject::Create("Brush", o)->AddComponent<BrushLD>();
    brush->PaintShader = Engine::Shader::Find(Ombrix::Corvel::ScratchAndPaint::BrushShaders::kPaintBlend);
    auto* painting = o->AddComponent<GrassToolTexturePainting>();
    painting->OverrideGlobalSettings = true;
    painting->CustomSettings = settings;
    painting->Brush = brush;
    o->SetActive(true);
    painting->Reset();
    return painting;
}

void BM_GrassCutStamp(benchmark::State& state) {
    Engine::Runtime runtime;
    GrassToolTexturePainting* painting = MakePainting();
    Engine::RenderTexture& mask = *painting->PaintTexture();
    Engine::RenderTexture other(mask.GetWidth(), mask.GetHeight());
    other.Fill(Engine::Color::White());
    double stamp = 0.0, box = 0.0;
    int i = 0;
    for (auto _ : state) {
        const float u = 0.1f + 0.8f * static_cast<float>(i % 89) / 89.0f;
        const float v = 0.1f + 0.8f * static_cast<float>((i * 7) % 83) / 83.0f;
        ++i;
        mask.ResetChangedRegion();
        const auto a = Clock::now();
        painting->Paint({u, v});
        const auto b = Clock::now();
        // One write of the box the stamp changed: the engine's region copy from a second mask.
        const Engine::TexelRect r = mask.GetChangedRegion();
        const auto b2 = Clock::now();
        Engine::Graphics::Blit(other, mask, r);
        const auto c = Clock::now();
        benchmark::DoNotOptimize(mask.Bytes().data());
        stamp += Seconds(a, b);
        box += Seconds(b2, c);
        state.SetIterationTime(Seconds(a, b));
        if (i % 200 == 0) painting->Reset();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["stamp_us"] = stamp / n * 1e6;
    state.counters["box_write_us"] = box / n * 1e6;
    state.counters["ratio"] = stamp / box;
    state.counters["bound"] = 2.0;
}
BENCHMARK(BM_GrassCutStamp)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GrassPaintFull(benchmark::State& state) {
    Engine::Runtime runtime;
    GrassToolTexturePainting* painting = MakePainting();
    Engine::RenderTexture& mask = *painting->PaintTexture();
    double full = 0.0, clear = 0.0;
    for (auto _ : state) {
        const auto a = Clock::now();
        painting->Complete();
        const auto b = Clock::now();
        mask.Fill(Engine::Color::White());
        const auto c = Clock::now();
        full += Seconds(a, b);
        clear += Seconds(b, c);
        state.SetIterationTime(Seconds(a, b));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["paint_full_us"] = full / n * 1e6;
    state.counters["clear_us"] = clear / n * 1e6;
    state.counters["ratio"] = full / clear;
    state.counters["bound"] = 1.5;
}
BENCHMARK(BM_GrassPaintFull)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MowerEdgeSearch(benchmark::State& state) {
    Engine::Runtime runtime;
    constexpr int kLayer = 9;
    // The shipped lawn: 12 x 9 units round the origin.
    Engine::Mesh mesh("Lawn");
    mesh.SetData({{-6.0f, 0.0f, -4.5f}, {-6.0f, 0.0f, 4.5f}, {6.0f, 0.0f, 4.5f}, {6.0f, 0.0f, -4.5f}}, {0, 1, 2, 0, 2, 3});
    auto* lawn = Engine::SceneObject::Create("Lawn");
    lawn->SetLayer(kLayer);
    lawn->AddComponent<Engine::MeshCollider>()->SetSharedMesh(&mesh);
    auto settings = std::make_shared<GrassToolMovementSettings>();
    settings->movementLayerMask = 1 << kLayer;
    auto* o = Engine::SceneObject::Create("GrassTool");
    o->SetActive(false);
    auto* movement = o->AddComponent<GrassToolMovement>();
    movement->OverrideGlobalSettings = true;
    movement->CustomSettings = settings;
    o->SetActive(true);
    // The mower at the lawn's near corner, the finger at the far screen corner (about 40 units
    // out over the street).
    const glm::vec3 inside(-5.5f, 0.0f, -4.0f), outside(30.0f, 0.0f, 20.0f);
    glm::vec3 edge(0.0f);
    for (auto _ : state) {
        edge = movement->FindClosestEdge(inside, outside, GrassToolMovement::kEdgeSearchStep);
        benchmark::DoNotOptimize(edge);
    }
    const float distance = glm::length(outside - inside);
    state.counters["distance"] = distance;
    state.counters["max_probes"] = distance / GrassToolMovement::kEdgeSearchStep + 1.0f;
    state.counters["bound_ms"] = 0.5;
}
BENCHMARK(BM_MowerEdgeSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
