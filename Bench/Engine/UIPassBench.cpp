// The UI pass drawing a busy screen (300 images, 60 texts) into a hidden window, plain and with
// a third of the graphics grey or shiny: the effects ride on the vertices, so both should cost
// about the same.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "Bench/Support/ScopedScreenSize.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Presenter.h"
#include "Engine/Platform/Screenshot.h"
#include "Engine/Platform/Window.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GrayscaleEffect.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ShinyEffect.h"
#include "Engine/UI/Text.h"

namespace {

// Lays the images out as 20 columns by 15 rows; the 52 x 42 pitch leaves 2 units between the 50 x
// 40 images, so they never overlap. Image 299 lands in column 19, row 14, at (1018, 618).
void BuildScreen(bool effects) {
    auto* canvas = Engine::SceneObject::Create("Canvas");
    Engine::RectTransform::Ensure(canvas);
    canvas->AddComponent<Engine::Canvas>();
    for (int i = 0; i < 300; ++i) {
        auto* o = Engine::SceneObject::Create("Image", canvas);
        auto* rect = Engine::RectTransform::Ensure(o);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta({50, 40});
        rect->SetAnchoredPosition({30.0f + static_cast<float>(i % 20) * 52.0f, 30.0f + static_cast<float>(i / 20) * 42.0f});
        o->AddComponent<Engine::Image>()->SetColor({0.3f + 0.002f * static_cast<float>(i), 0.5f, 0.7f, 1.0f});
        // The first three rows carry a label, which stretches over its image as a child.
        if (i < 60) {
            auto* label = Engine::SceneObject::Create("Label", o);
            Engine::RectTransform::Ensure(label)->Stretch();
            label->AddComponent<Engine::Text>()->text = "Item " + std::to_string(i);
        }
        // Picks 100 of the 300 images: multiples of 6 turn grey, the other 50 shiny. The labels
        // get no effect of their own.
        if (effects && i % 3 == 0) {
            if (i % 2 == 0) o->AddComponent<Engine::GrayscaleEffect>();
            else o->AddComponent<Engine::ShinyEffect>();
        }
    }
}

void UIPass(benchmark::State& state, bool effects) {
    // Set before the window is created, since SDL reads it when its video starts; the final 0
    // leaves a driver already chosen in the environment alone.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Platform::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    auto window = std::make_unique<Engine::Platform::Window>(options);
    BenchSupport::ScopedScreenSize screen;
    auto presenter = std::make_unique<Engine::Platform::Presenter>();
    {
        Engine::Runtime runtime;
        // The same size is passed to Render below, so the layout and the drawing agree.
        runtime.GetService<Engine::Input>().SetScreenSize(window->GetDrawableSize());
        BuildScreen(effects);
        // Only this frame steps the runtime; the loop then draws the same unchanged screen each
        // time, so no game update is in the figure.
        runtime.Step();
        for (auto _ : state) {
            presenter->Render(runtime, window->GetDrawableSize());
            // Waits for the drawing to finish.
            benchmark::DoNotOptimize(Engine::Platform::ReadFramebuffer({1, 1}));
        }
    }
    // The runtime went with its block above; the presenter goes next, while the window it drew
    // into still exists.
    presenter.reset();
}

void BM_UIPassPlain(benchmark::State& state) { UIPass(state, false); }
void BM_UIPassEffects(benchmark::State& state) { UIPass(state, true); }
BENCHMARK(BM_UIPassPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UIPassEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
