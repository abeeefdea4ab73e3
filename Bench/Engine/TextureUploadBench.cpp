// The presenter's texture upload after one small stamp on a large canvas, in a hidden window
// (SDL's offscreen driver unless a display driver is set): the changed box sent alone is the
// baseline (bound: within 2x of it); the whole texture, as every change used to send, is shown
// beside it.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Bench/Support/WallClock.h"
#include "Engine/Platform/Gpu/TextureCache.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"

namespace {

using BenchSupport::Clock;
using BenchSupport::Seconds;


void BM_UploadAfterStamp(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Platform::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    auto window = std::make_unique<Engine::Platform::Window>(options);
    {
        const int size = static_cast<int>(state.range(0));
        Engine::Platform::TextureCache cache;
        Engine::RenderTexture canvas(size, size);
        canvas.Fill(Engine::Color::Clear());
        cache.Get(&canvas);
        Engine::Material stamp(Engine::Shader::Find(Engine::BuiltinShaders::kStamp));
        stamp.SetFloat("_Radius", 0.02f);
        stamp.SetFloat("_Opacity", 0.5f);
        stamp.SetColor("_PaintColor", Engine::Color::Red());
        // The baseline's texture and the whole-texture one, apart so neither disturbs the other.
        unsigned alone = 0, wholeTexture = 0;
        glGenTextures(1, &alone);
        glGenTextures(1, &wholeTexture);
        glBindTexture(GL_TEXTURE_2D, alone);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, canvas.Bytes().data());
        glFinish();
        std::vector<std::uint8_t> boxBytes;
        double upload = 0.0, boxAlone = 0.0, whole = 0.0;
        float t = 0.0f;
        for (auto _ : state) {
            t = t > 0.5f ? 0.0f : t + 0.01f;
            stamp.SetVector("_From", {0.25f + t, 0.5f, 0, 0});
            stamp.SetVector("_To", {0.25f + t, 0.5f, 0, 0});
            const Engine::TexelRect box = Engine::Graphics::Blit(nullptr, canvas, stamp);
            // The baseline's texels packed beforehand, as the box alone would be.
            boxBytes.resize(static_cast<std::size_t>(box.Area()) * 4);
            for (int y = box.y0; y < box.y1; ++y)
                std::memcpy(boxBytes.data() + static_cast<std::size_t>(y - box.y0) * box.Width() * 4,
                            canvas.Bytes().data() + (static_cast<std::size_t>(y) * size + box.x0) * 4, static_cast<std::size_t>(box.Width()) * 4);

            const auto a = Clock::now();
            cache.Get(&canvas);
            glFinish();
            const auto b = Clock::now();
            glBindTexture(GL_TEXTURE_2D, alone);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, box.x0, box.y0, box.Width(), box.Height(), GL_RGBA, GL_UNSIGNED_BYTE, boxBytes.data());
            glFinish();
            const auto c = Clock::now();
            glBindTexture(GL_TEXTURE_2D, wholeTexture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, canvas.Bytes().data());
            glFinish();
            const auto d = Clock::now();
            upload += Seconds(a, b);
            boxAlone += Seconds(b, c);
            whole += Seconds(c, d);
            state.SetIterationTime(Seconds(a, b));
        }
        glDeleteTextures(1, &alone);
        glDeleteTextures(1, &wholeTexture);
        const double n = static_cast<double>(state.iterations());
        state.counters["upload_us"] = upload / n * 1e6;
        state.counters["box_alone_us"] = boxAlone / n * 1e6;
        state.counters["ratio"] = upload / boxAlone;
        state.counters["bound"] = 2.0;
        state.counters["whole_texture_us"] = whole / n * 1e6;
    }
    window.reset();
}
BENCHMARK(BM_UploadAfterStamp)->Arg(1024)->Arg(2048)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
