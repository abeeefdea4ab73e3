// UI hit testing and the per-frame layout pass over a screen of a few hundred elements.
#include <benchmark/benchmark.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UICanvasSystem.h"

namespace {

// A full-screen canvas with `panels` grid panels of 20 buttons each, one image per button and
// one label-sized child image under it.
struct UiScreen {
    Engine::Runtime runtime;
    // Points at a service held by runtime, so it is valid only as long as this struct's runtime
    // is.
    Engine::UICanvasSystem* ui = nullptr;

    explicit UiScreen(int panels) {
        // The screen size is set before anything is built, so the first frame already lays out
        // against 1080 x 1920.
        runtime.GetService<Engine::Input>().SetScreenSize({1080, 1920});
        ui = &runtime.GetService<Engine::UICanvasSystem>();
        auto* canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        for (int p = 0; p < panels; ++p) {
            auto* panel = Engine::SceneObject::Create("Panel", canvas);
            // Every panel stretches over the same canvas with the same grid settings, so the
            // panels lie on top of each other: more panels add depth at a point, not spread.
            Engine::RectTransform::Ensure(panel)->Stretch();
            auto* grid = panel->AddComponent<Engine::GridLayoutGroup>();
            grid->cellSize = {200, 150};
            for (int i = 0; i < 20; ++i) {
                auto* b = Engine::SceneObject::Create("Button", panel);
                b->AddComponent<Engine::Image>();
                b->AddComponent<Engine::Button>();
                Engine::SceneObject::Create("Icon", b)->AddComponent<Engine::Image>();
            }
        }
        // One frame before any timing, so the first-frame work on the new objects is not measured.
        runtime.Step();
    }
};

void BM_UIRaycast(benchmark::State& state) {
    UiScreen screen(static_cast<int>(state.range(0)));
    float x = 0.0f;
    for (auto _ : state) {
        // The point walks a diagonal so successive casts hit different places: x goes 0, 37, ...
        // 1036 and then back to 0, while y falls from 1800 to 764, always on the screen.
        x = x > 1000.0f ? 0.0f : x + 37.0f;
        benchmark::DoNotOptimize(screen.ui->Raycast({x, 1800.0f - x}));
    }
    // 40 is the 20 buttons and 20 icons of a panel, so 5 panels count as 200 elements per cast.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 40);
}
BENCHMARK(BM_UIRaycast)->Arg(1)->Arg(5);

void BM_UILayoutPass(benchmark::State& state) {
    UiScreen screen(static_cast<int>(state.range(0)));
    // Nothing changes between passes, so this is the cost of laying out a screen that is already
    // settled.
    for (auto _ : state) screen.ui->UpdateLayout();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 40);
}
BENCHMARK(BM_UILayoutPass)->Arg(1)->Arg(5);

}  // namespace
