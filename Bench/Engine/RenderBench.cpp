// Render kernels: the brush stamp (cost must follow the stamp's area, not the canvas's) and clear.
#include <benchmark/benchmark.h>

#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"

namespace {

void BM_StampPass(benchmark::State& state) {
    const float radius = static_cast<float>(state.range(0)) / 1000.0f;
    Engine::RenderTexture canvas(1024, 1024);
    canvas.Fill(Engine::Color::Clear());
    Engine::Material m(Engine::Shader::Find(Engine::BuiltinShaders::kStamp));
    m.SetFloat("_Radius", radius);
    m.SetFloat("_Opacity", 0.5f);
    m.SetFloat("_MaxOpacity", 1.0f);
    m.SetColor("_PaintColor", Engine::Color::Red());
    float t = 0.0f;
    for (auto _ : state) {
        t = t > 0.5f ? 0.0f : t + 0.01f;
        m.SetVector("_From", {0.25f + t, 0.5f, 0, 0});
        m.SetVector("_To", {0.25f + t, 0.5f, 0, 0});
        Engine::Graphics::Blit(nullptr, canvas, m);
        benchmark::DoNotOptimize(canvas.Bytes().data());
    }
    const double side = 2.0 * radius * 1024.0;
    state.counters["stamp_texels"] = side * side;
}
// Radius in thousandths of the canvas.
BENCHMARK(BM_StampPass)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_Clear(benchmark::State& state) {
    Engine::RenderTexture canvas(1024, 1024);
    Engine::Material clear(Engine::Shader::Find(Engine::BuiltinShaders::kClear));
    clear.SetColor("_Color", Engine::Color::Clear());
    for (auto _ : state) {
        Engine::Graphics::Blit(nullptr, canvas, clear);
        benchmark::DoNotOptimize(canvas.Bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(canvas.Bytes().size()));
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);

}  // namespace
