// The brush engine on square canvases: one stamp composed over a temporary (Brush) and blended
// in place (BrushLD), the same texel size on a four times larger canvas, the brush tool's
// checkpoint, restore and reset against a plain copy of the canvas bytes, and full fills against
// one resampling copy onto the canvas.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Corvel/ScratchAndPaint/Brush.h"
#include "Corvel/ScratchAndPaint/BrushShaders.h"
#include "Corvel/ScratchAndPaint/BrushTool.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Graphics.h"
#include "Scripts/BrushLD.h"

namespace {

using Ombrix::Corvel::ScratchAndPaint::Brush;
using Ombrix::Corvel::ScratchAndPaint::BrushShaders;
using Ombrix::Corvel::ScratchAndPaint::BrushTool;

template <class B>
B* MakeBrush(const char* shader) {
    auto* o = Engine::SceneObject::Create("Brush");
    o->SetActive(false);
    auto* b = o->AddComponent<B>();
    b->PaintShader = Engine::Shader::Find(shader);
    o->SetActive(true);
    b->SetPaint(Engine::Color(0.9f, 0.7f, 0.2f, 1.0f));
    b->SetPaintStepOpacity(0.5f);
    return b;
}

// state.range(0): canvas side; range(1): radius in texels.
template <class B>
void Stamp(benchmark::State& state, const char* shader) {
    Engine::Runtime runtime;
    const int side = static_cast<int>(state.range(0));
    Engine::RenderTexture canvas(side, side);
    canvas.Fill(Engine::Color(0, 0, 0, 0));
    B* brush = MakeBrush<B>(shader);
    brush->SetCanvas(&canvas);
    brush->SetPaintRadius(static_cast<float>(state.range(1)) / static_cast<float>(side));
    // The stroke's step is the same in texels on every canvas (10 x 20 texels), as its radius is.
    const float step = 1024.0f / static_cast<float>(side);
    int i = 0;
    for (auto _ : state) {
        const float u = 0.1f + 0.8f * static_cast<float>(i++ % 97) / 97.0f;
        brush->Paint({u, 0.5f}, {u + 0.01f * step, 0.5f + 0.02f * step});
    }
}
void BM_BrushComposedStamp(benchmark::State& state) { Stamp<Brush>(state, BrushShaders::kPaint); }
void BM_BrushLDStamp(benchmark::State& state) { Stamp<BrushLD>(state, BrushShaders::kPaintBlend); }
// Radius 20 texels on 1024 (0.02) and the same texels on 4096.
BENCHMARK(BM_BrushComposedStamp)->Args({1024, 20})->Args({4096, 20})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrushLDStamp)->Args({1024, 20})->Args({4096, 20})->Unit(benchmark::kMicrosecond);

BrushTool* MakeTool() {
    auto* o = Engine::SceneObject::Create("Tool");
    o->SetActive(false);
    auto* tool = o->AddComponent<BrushTool>();
    tool->PaintBrush = MakeBrush<Brush>(BrushShaders::kPaint);
    tool->EraseBrush = MakeBrush<Brush>(BrushShaders::kErase);
    o->SetActive(true);
    return tool;
}

void BM_CanvasMemcpy(benchmark::State& state) {
    std::vector<std::uint8_t> a(1024 * 1024 * 4, 1), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_CanvasMemcpy)->Unit(benchmark::kMicrosecond);

void BM_BrushToolCheckpoint(benchmark::State& state) {
    Engine::Runtime runtime;
    BrushTool* tool = MakeTool();
    for (auto _ : state) tool->MakeCheckpoint();
}
void BM_BrushToolRestore(benchmark::State& state) {
    Engine::Runtime runtime;
    BrushTool* tool = MakeTool();
    for (auto _ : state) tool->RestoreCheckpoint();
}
void BM_BrushToolReset(benchmark::State& state) {
    Engine::Runtime runtime;
    BrushTool* tool = MakeTool();
    for (auto _ : state) tool->ResetBrush();
}
BENCHMARK(BM_BrushToolCheckpoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrushToolRestore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrushToolReset)->Unit(benchmark::kMicrosecond);

void BM_BrushToolPaintFull(benchmark::State& state) {
    Engine::Runtime runtime;
    BrushTool* tool = MakeTool();
    for (auto _ : state) tool->PaintFull();
}
void BM_BrushToolEraseFull(benchmark::State& state) {
    Engine::Runtime runtime;
    BrushTool* tool = MakeTool();
    for (auto _ : state) tool->EraseFull();
}
void BM_ResamplingBlitOntoCanvas(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::RenderTexture source(512, 512), canvas(1024, 1024);
    source.Fill(Engine::Color(0.3f, 0.5f, 0.7f, 1.0f));
    for (auto _ : state) Engine::Graphics::Blit(source, canvas);
}
BENCHMARK(BM_BrushToolPaintFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrushToolEraseFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResamplingBlitOntoCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
