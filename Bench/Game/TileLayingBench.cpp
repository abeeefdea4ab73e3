// Tile laying at the tool's texture sizes: one laid cell (its stamp and the canvas rebuilt over
// the stamp's box) against the stamp pass alone at the same radius, and the final painting's four
// passes against one resampling copy of 256 x 256 onto 1024 x 1024. Baselines run in the same
// binary, so their figures sit next to the bounds they set.
#include <benchmark/benchmark.h>

#include <memory>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/Texture2D.h"
#include "Scripts/BrushLD.h"
#include "Scripts/TileLaying/TileLayingTool.h"

namespace {

constexpr float kTileRadius = 1.0f / 16.0f;

std::shared_ptr<Engine::Texture2D> Pattern(int side) {
    auto t = std::make_shared<Engine::Texture2D>(side, side, Engine::TextureFormat::RGBA8, "Pattern");
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) t->SetPixel(x, y, Engine::Color(float(x % 7) / 7.0f, float(y % 5) / 5.0f, 0.6f, 1.0f));
    return t;
}

// A tile tool on a plain floor texture with a 64 x 64 tile chosen.
struct ToolSetup {
    Engine::Runtime runtime;
    std::shared_ptr<Engine::Texture2D> floor = Pattern(256), tile = Pattern(64);
    TileLayingTool* tool = nullptr;

    explicit ToolSetup(int textureSize) {
        auto settings = std::make_shared<TileLayingSettings>();
        settings->textureSize = textureSize;
        settings->tileRadius = kTileRadius;
        settings->completionPercentage = 50.0f;
        auto* o = Engine::SceneObject::Create("TileTool");
        o->SetActive(false);
        auto* brush = o->AddComponent<BrushLD>();
        brush->PaintShader = Engine::Shader::Find(Engine::BuiltinShaders::kStamp);
        tool = o->AddComponent<TileLayingTool>();
        tool->Settings = settings;
        tool->Brush = brush;
        o->SetActive(true);
        runtime.Step();
        tool->SetPoolTexture(floor.get());
        tool->SetPaint(tile.get());
        tool->RebuildCanvas();
    }
};

glm::vec2 Point(int i) { return {0.05f + 0.9f * static_cast<float>(i % 89) / 89.0f, 0.05f + 0.9f * static_cast<float>(i % 83) / 83.0f}; }

void BM_TileLayCell(benchmark::State& state) {
    ToolSetup s(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        const glm::vec2 p = Point(i++);
        s.tool->Paint(p, p);
        s.tool->RebuildCanvas();
    }
}
BENCHMARK(BM_TileLayCell)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// The baseline: the same stamp pass (square brush, the tile pattern as paint) with no rebuild.
void BM_StampPass(benchmark::State& state) {
    ToolSetup s(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        const glm::vec2 p = Point(i++);
        s.tool->Paint(p, p);
    }
}
BENCHMARK(BM_StampPass)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

void BM_TilePaintFullPool(benchmark::State& state) {
    ToolSetup s(1024);
    for (int i = 0; i < 40; ++i) s.tool->Paint(Point(i), Point(i));
    for (auto _ : state) s.tool->PaintFullPool();
}
BENCHMARK(BM_TilePaintFullPool)->Unit(benchmark::kMicrosecond);

void BM_ResampleBlit256To1024(benchmark::State& state) {
    auto source = Pattern(256);
    Engine::RenderTexture target(1024, 1024);
    for (auto _ : state) Engine::Graphics::Blit(*source, target);
}
BENCHMARK(BM_ResampleBlit256To1024)->Unit(benchmark::kMicrosecond);

}  // namespace
