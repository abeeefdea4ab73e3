// The lawn's blades in a hidden window (SDL's offscreen driver unless a display driver is set):
// one instanced draw of the grass pass against the same blades as one merged mesh drawn by the
// same program (bound: within 1.5x of it), at 20,000 blades and more.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "Bench/Support/WallClock.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Gpu/GrassPass.h"
#include "Engine/Platform/Gpu/TextureCache.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/GrassRenderer.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Shader.h"

namespace {

using BenchSupport::Clock;
using BenchSupport::Seconds;

// Each iteration draws the lawn twice, first instanced through the pass and then as the merged
// mesh, and times the two separately. Taking both in the same iteration exposes them to the same
// machine conditions, which makes their ratio steadier than two separate runs would.
void BM_GrassDraw(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // window is created, since SDL reads the variable when its video side starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Platform::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    // Declared outside the inner block so that the pass, the texture cache and the runtime are
    // destroyed while the window, and the GL context the calls below need, still exists.
    auto window = std::make_unique<Engine::Platform::Window>(options);
    {
        Engine::Runtime runtime;
        Engine::Material material(Engine::Shader::Find("Standard"));
        material.SetColor(Engine::Color(0.2f, 0.5f, 0.1f, 1.0f));
        auto* lawn = Engine::SceneObject::Create("Lawn");
        lawn->GetTransform()->SetLocalScale({6.0f, 1.0f, 4.5f});
        auto* grass = lawn->AddComponent<Engine::GrassRenderer>();
        grass->InstanceCount = static_cast<int>(state.range(0));
        grass->SetSharedMaterial(&material);
        grass->SetCutTexture(nullptr);
        Engine::Platform::TextureCache textures;
        Engine::Platform::GrassPass pass(textures);
        const glm::mat4 view = glm::lookAt(glm::vec3(0.0f, 14.0f, -15.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::mat4 viewProjection = glm::perspective(glm::radians(52.0f), 9.0f / 16.0f, 0.3f, 200.0f) * view;
        const glm::vec3 light(0.0f, -1.0f, 0.0f);
        glViewport(0, 0, 540, 960);
        glEnable(GL_DEPTH_TEST);
        // The same blades as one merged mesh: each strip written out as triangles, the root per vertex.
        int stripCount = 0;
        // The strip is a list of x, y pairs. Triangle t uses corners t, t + 1 and t + 2, so a
        // strip of 7 corners gives 5 triangles, which is 15 merged vertices or 75 floats per
        // blade.
        const float* strip = Engine::Platform::GrassPass::BladeStrip(stripCount);
        std::vector<float> merged;
        for (const glm::vec3& root : grass->GetPositions()) {
            for (int t = 0; t + 2 < stripCount; ++t) {
                for (int k = 0; k < 3; ++k) {
                    const float* corner = strip + 2 * (t + k);
                    merged.insert(merged.end(), {corner[0], corner[1], root.x, root.y, root.z});
                }
            }
        }
        unsigned vao = 0, vbo = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(merged.size() * sizeof(float)), merged.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // A vertex is five floats, 20 bytes: the strip corner at offset 0 and the blade's root at
        // offset 8. Locations 0 and 1 must match the inputs of the pass's program, because the
        // merged mesh is drawn with that program.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
        glBindVertexArray(0);
        const auto vertices = static_cast<GLsizei>(merged.size() / 5);
        // An untimed draw, finished before the loop, takes the first-use work out of the
        // measurement. It also leaves the uniforms and textures that the merged draw relies on.
        pass.Draw(*grass, viewProjection, light, 0.0f);
        glFinish();
        double instanced = 0.0, mergedTime = 0.0;
        const std::uint64_t drawsBefore = pass.Draws();
        for (auto _ : state) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const auto a = Clock::now();
            pass.Draw(*grass, viewProjection, light, 0.0f);
            // Waits until the GPU is done, so the span covers the drawing itself and not just the
            // queuing of commands.
            glFinish();
            const auto b = Clock::now();
            // Without a fresh depth buffer the merged blades would meet their own depths from the
            // first draw, and GL's default less-than test would reject them. The glFinish after it
            // keeps the clear out of the merged time.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glFinish();
            const auto c = Clock::now();
            // The uniforms and textures the pass set stay on its program.
            glUseProgram(pass.ProgramId());
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, vertices);
            glBindVertexArray(0);
            glFinish();
            const auto d = Clock::now();
            instanced += Seconds(a, b);
            mergedTime += Seconds(c, d);
            // Only the instanced span becomes the benchmark's reported time, which is why the
            // registration asks for UseManualTime. The merged time shows up in the counters alone.
            state.SetIterationTime(Seconds(a, b));
        }
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        const double n = static_cast<double>(state.iterations());
        state.counters["blades"] = static_cast<double>(grass->InstanceCount);
        state.counters["instanced_us"] = instanced / n * 1e6;
        state.counters["merged_us"] = mergedTime / n * 1e6;
        // Below 1 the instanced draw is the faster one. For example, 120 us against 100 us gives
        // 1.2, inside the bound of 1.5; the bound is only reported beside it, and nothing here
        // fails when it is exceeded.
        state.counters["ratio"] = instanced / mergedTime;
        state.counters["bound"] = 1.5;
        // Subtracting drawsBefore leaves out the warm-up draw. The upload counter on the next line
        // is the pass's running total, so it includes that draw.
        state.counters["draws_per_lawn"] = static_cast<double>(pass.Draws() - drawsBefore) / n;
        state.counters["instance_uploads"] = static_cast<double>(pass.InstanceUploads());
    }
    window.reset();
}
BENCHMARK(BM_GrassDraw)->Arg(20000)->Arg(40000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
