/*
 * Checks the fluid simulation: its fast path against the drawn passes, its independence of the
 * worker count, and its handling of bad time, bad input, bad settings and absent float textures.
 * Make builds a simulation that is switched off, so tests step it by hand or enable it to let the
 * fixture's frames drive it. Work is queued with AddColor and AddImpulse, consumed by a step, and
 * the fast path's results are read from the textures after ReadBackTextures. Worker count, kernel
 * choice and format support are shared by the whole process and must be put back after use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/FluidSolver.h"
#include "Engine/Render/TextureFormatSupport.h"
#include "Engine/Threading/WorkerPool.h"
#include "Scripts/Concrete/FluidSimulation.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using TT = FluidSimulation::TextureType;

// Filled by position in the tests: size, viscosity, time scale, iterations.
struct FluidCase {
    int size = 37;
    float viscosity = 1.0f;
    float timeScale = 1.0f;
    int iterations = 20;
};

class FluidSimulationTest : public TestSupport::RuntimeFixture {
protected:
    // Runs even when an ASSERT leaves a test early, so changed format support or worker count does
    // not leak into the next test.
    ~FluidSimulationTest() override {
        Engine::TextureFormatSupport::Reset();
        Engine::WorkerPool::Configure(Engine::WorkerPool::DefaultThreadCount());
    }

    // Settings go in while the object is inactive, because activation checks them and creates the
    // textures. The drawn path is forced afterwards, on the simulation that activation has set up.
    FluidSimulation* Make(const FluidCase& s, bool drawPath) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Fluid");
        o->SetActive(false);
        auto* f = o->AddComponent<FluidSimulation>();
        f->TextureSize = s.size;
        f->Viscosity = s.viscosity;
        f->TimeScale = s.timeScale;
        f->PoisonIterations = s.iterations;
        o->SetActive(true);
        f->SetEnabled(false);  // stepped by hand
        if (drawPath) f->ForceDrawPath();
        return f;
    }

    // Frames with splats and impulses at the centre, an edge and a corner, and a frame of no
    // time between them.
    static void Feed(FluidSimulation& f, int frame) {
        const glm::vec2 at[] = {{0.5f, 0.5f}, {0.02f, 0.6f}, {1.0f, 1.0f}, {0.3f, 0.0f}};
        // q is the next position in the list, so frame 0 drags from the centre to the edge and
        // frame 3 wraps round from the bottom border to the centre.
        const glm::vec2 p = at[frame % 4], q = at[(frame + 1) % 4];
        f.AddColor({p, p, 0.15f, 0.8f, {0.6f, 0.6f, 0.62f, 1.0f}, 1.0f / 60.0f});
        f.AddColor({p, q, 0.05f, 0.5f, {0.2f, 0.3f, 0.9f, 0.7f}, 1.0f / 60.0f});
        f.AddImpulse({p, p, 0.2f, 3.0f});
        f.AddImpulse({q, p, 0.1f, 2.0f});
        f.Step(frame == 2 ? 0.0f : 1.0f / 60.0f);
    }

    // The fast path runs the drawn passes' formulas in the same order, so every texel carries
    // the same bits, a zero's sign included. Only the unused z and w of the drawn velocity
    // pick up -0 from the border's scale of -1; the planes have no z or w and read back +0.
    static void ExpectSameBits(const Engine::Texture& fast, const Engine::Texture& ref, const char* what, bool planar) {
        const std::vector<float>& a = fast.Floats();
        const std::vector<float>& b = ref.Floats();
        // Stops here on a size mismatch, since the loop indexes b by a's length. An ASSERT leaves
        // just this helper; the caller goes on to its next texture.
        ASSERT_EQ(a.size(), b.size()) << what;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Checked separately, because two equal NaN patterns would pass the bit comparison.
            ASSERT_TRUE(std::isfinite(a[i])) << what << " texel value " << i;
            // Four floats per texel, so remainders 2 and 3 are z and w. == treats -0 and +0 as
            // equal, which the bit comparison below does not: they are 0x80000000 and 0x00000000.
            if (planar && i % 4 >= 2) {
                ASSERT_TRUE(a[i] == 0.0f && b[i] == 0.0f) << what << " at float " << i << ": " << a[i] << " vs " << b[i];
                continue;
            }
            ASSERT_EQ(std::bit_cast<std::uint32_t>(a[i]), std::bit_cast<std::uint32_t>(b[i])) << what << " at float " << i << ": " << a[i] << " vs " << b[i];
        }
    }
};

// Iteration counts below, at and off the Jacobi blocking depth; one and three workers (three
// bands at these sizes, so the rows each band recomputes beyond its ends are checked too); the
// CPU's wide kernels and the plain loops.
TEST_F(FluidSimulationTest, FastPathMatchesTheDrawnPassesOnEveryTexture) {
    // Besides the iteration counts, the list covers an odd size, viscosity zero and negative, and
    // a time scale of zero.
    const FluidCase cases[] = {{37, 1.0f, 1.0f, 20}, {37, 0.0f, 1.0f, 20}, {64, 1.0f, 1.0f, 50}, {64, -1.0f, 1.0f, 10},
                               {37, 1.0f, 0.0f, 20}, {37, 1.0f, 1.0f, 1},  {64, 1.0f, 1.0f, 3},  {64, 1.0f, 1.0f, 12}};
    // The switch is global, so the destructor turns the wide kernels back on even when an ASSERT
    // leaves the loop body.
    struct Wide {
        explicit Wide(bool on) { Engine::FluidSolver::SetWideKernels(on); }
        ~Wide() { Engine::FluidSolver::SetWideKernels(true); }
    };
    for (const FluidCase& s : cases) {
        for (const auto& [threads, wide] : {std::pair{1, true}, std::pair{3, true}, std::pair{1, false}}) {
            SCOPED_TRACE("size " + std::to_string(s.size) + " viscosity " + std::to_string(s.viscosity) + " time scale " +
                         std::to_string(s.timeScale) + " iterations " + std::to_string(s.iterations) + " workers " + std::to_string(threads) +
                         (wide ? "" : " plain loops"));
            const Wide kernels(wide);
            Engine::WorkerPool::Configure(threads);
            FluidSimulation* fast = Make(s, false);
            FluidSimulation* ref = Make(s, true);
            ASSERT_TRUE(fast->UsesFastPath());
            ASSERT_FALSE(ref->UsesFastPath());
            // Six frames visit all four positions, include the frame of no time (2), and then run
            // three more on the state it left.
            for (int frame = 0; frame < 6; ++frame) {
                Feed(*fast, frame);
                Feed(*ref, frame);
            }
            // Needed before the comparison: the fast path keeps its fields outside the textures
            // until they are read back. The drawn path writes the textures themselves.
            fast->ReadBackTextures();
            for (TT t : {TT::VELOCITY, TT::VELOCITY_LINEAR, TT::DIVERGENCE, TT::PRESSURE, TT::NORMALS, TT::COLOR_LINEAR, TT::COLOR_BUFFER})
                ExpectSameBits(*fast->Texture(t), *ref->Texture(t), std::to_string(static_cast<int>(t)).c_str(),
                               t != TT::NORMALS && t != TT::COLOR_LINEAR && t != TT::COLOR_BUFFER);
            // The flow is planar: z and w of the velocity stay zero on both paths.
            for (FluidSimulation* f : {fast, ref}) {
                const std::vector<float>& v = f->Texture(TT::VELOCITY)->Floats();
                for (std::size_t i = 0; i < v.size(); i += 4) ASSERT_TRUE(v[i + 2] == 0.0f && v[i + 3] == 0.0f) << "texel " << i / 4;
            }
            // Something moved: the comparison is not between two empty fields.
            float speed = 0.0f;
            // The largest velocity component by magnitude, taken from the reference so that the
            // check does not lean on the fast path.
            for (float v : ref->Texture(TT::VELOCITY)->Floats()) speed = std::max(speed, std::abs(v));
            EXPECT_GT(speed, 1e-3f);
        }
    }
}

TEST_F(FluidSimulationTest, AnyWorkerCountGivesTheSameBits) {
    std::vector<std::vector<float>> results;
    // The pool is configured before each simulation is made, and the same four frames are fed to
    // each, so the worker count is the one thing that differs.
    for (int threads : {1, 2, 3}) {
        Engine::WorkerPool::Configure(threads);
        FluidSimulation* f = Make({64, 1.0f, 1.0f, 30}, false);
        for (int frame = 0; frame < 4; ++frame) Feed(*f, frame);
        f->ReadBackTextures();
        std::vector<float> all;
        for (TT t : {TT::VELOCITY, TT::PRESSURE, TT::DIVERGENCE, TT::NORMALS, TT::COLOR_LINEAR}) {
            const auto& v = f->Texture(t)->Floats();
            // The fields are joined into one array per worker count, in a fixed order, so a single
            // comparison covers them.
            all.insert(all.end(), v.begin(), v.end());
        }
        results.push_back(std::move(all));
    }
    // One worker is the baseline. A NaN would fail this too, since it equals nothing, itself
    // included.
    EXPECT_TRUE(results[0] == results[1]);
    EXPECT_TRUE(results[0] == results[2]);
}

TEST_F(FluidSimulationTest, NoTimeOrBadTimeKeepsEveryFieldFinite) {
    for (bool draw : {false, true}) {
        for (float frameTime : {0.0f, std::nanf(""), INFINITY}) {
            FluidSimulation* f = Make({16, 1.0f, 1.0f, 10}, draw);
            f->AddColor({{0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f, 1.0f, {0.5f, 0.5f, 0.5f, 1.0f}, 0.1f});
            f->AddImpulse({{0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f, 1.0f});
            f->Step(frameTime);
            // An ordinary step after the bad one: a NaN or infinity left behind in a field would
            // spread here and be caught below.
            f->Step(1.0f / 60.0f);
            f->ReadBackTextures();
            for (TT t : {TT::VELOCITY, TT::PRESSURE, TT::NORMALS, TT::COLOR_LINEAR}) {
                for (float v : f->Texture(t)->Floats()) ASSERT_TRUE(std::isfinite(v)) << "texture " << static_cast<int>(t);
            }
            // Texel 8 of 16 is the centre of the splat, so the bad frame time must not have cost
            // the queued colour.
            EXPECT_GT(f->GetFluidTexture()->GetPixel(8, 8).a, 0.1f);
        }
    }
}

TEST_F(FluidSimulationTest, WithoutFloatTexturesOnlyWiderSplatsAreStamped) {
    // Support is switched off before Make, since the simulation settles its formats and path while
    // it is set up.
    Engine::TextureFormatSupport::SetSupported(Engine::TextureFormat::RGBAHalf, false);
    Engine::TextureFormatSupport::SetSupported(Engine::TextureFormat::RGBAFloat, false);
    FluidSimulation* f = Make({64, 1.0f, 1.0f, 10}, false);
    ASSERT_FALSE(f->SupportsFloatTextures());
    ASSERT_FALSE(f->UsesFastPath());
    // A copy taken before the step, to show that normals are left alone without float textures.
    const std::vector<Engine::Color> normalsBefore = f->GetNormalsTexture()->ReadPixels();
    // Radius 0.1 doubles to 0.2: a texel 0.15 from the centre is painted.
    f->AddColor({{0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f}, 1.0f});
    f->AddImpulse({{0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f, 5.0f});
    f->Step(1.0f / 60.0f);
    // The impulse leaves the queue although the velocity stays zero, so impulses cannot pile up on
    // such a device.
    EXPECT_EQ(f->QueuedImpulses(), 0u);
    // 0.65 * 64 = 41.6 gives texel 41, whose centre is about 0.148 from the middle: outside the
    // given radius but inside the doubled one. Texel 46, used for the outer check, is about 0.227
    // away and beyond both.
    const int ring = static_cast<int>(0.65f * 64.0f);
    EXPECT_GT(f->GetFluidTexture()->GetPixel(ring, 32).r, 0.0f);
    EXPECT_EQ(f->GetFluidTexture()->GetPixel(static_cast<int>(0.72f * 64.0f), 32).r, 0.0f);
    EXPECT_EQ(f->GetNormalsTexture()->ReadPixels(), normalsBefore);
    for (const Engine::Color& c : f->Texture(TT::VELOCITY)->ReadPixels()) ASSERT_EQ(c.r, 0.0f);
    // The splat's own time step scales it: half the time, a paler stamp.
    FluidSimulation* g = Make({64, 1.0f, 1.0f, 10}, false);
    g->AddColor({{0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f}, 0.5f});
    g->Step(1.0f / 60.0f);
    EXPECT_LT(g->GetFluidTexture()->GetPixel(ring, 32).r, f->GetFluidTexture()->GetPixel(ring, 32).r);
}

TEST_F(FluidSimulationTest, QueuedWorkLandsInOrderOnTheNextEnabledFrame) {
    struct Case {
        const char* name;
        std::function<void(FluidSimulation&)> between;  // after queueing, before the frame
        bool painted;
    };
    const Case cases[] = {
        {"enabled", [](FluidSimulation&) {}, true},
        {"queued while disabled, then enabled", [this](FluidSimulation& f) {
             f.SetEnabled(false);
             Step(2);
             EXPECT_EQ(f.QueuedSplats(), 2u);
             f.SetEnabled(true);
         }, true},
        {"restarted", [](FluidSimulation& f) { f.Restart(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Viscosity and time scale are zero, so the centre texel shows the stamps themselves
        // rather than the flow.
        FluidSimulation* f = Make({32, 0.0f, 0.0f, 5}, false);
        // Make leaves the simulation switched off; the fixture's frame below reaches it only when
        // enabled.
        f->SetEnabled(true);
        // Red then blue over the same texels at full strength: the later one wins.
        f->AddColor({{0.5f, 0.5f}, {0.5f, 0.5f}, 0.2f, 10.0f, {1.0f, 0.0f, 0.0f, 1.0f}, 0.0f});
        f->AddColor({{0.5f, 0.5f}, {0.5f, 0.5f}, 0.2f, 10.0f, {0.0f, 0.0f, 1.0f, 1.0f}, 0.0f});
        c.between(*f);
        Step();
        const Engine::Color centre = f->GetFluidTexture()->GetPixel(16, 16);
        EXPECT_EQ(f->QueuedSplats(), 0u);
        if (c.painted) {
            // Stamped in the opposite order, the centre would be red, with r at 1 and b at 0.
            EXPECT_NEAR(centre.b, 1.0f, 1e-5f);
            EXPECT_NEAR(centre.r, 0.0f, 1e-5f);
        } else {
            // Restart throws away queued splats, so the frame after it has nothing to paint.
            EXPECT_EQ(centre.a, 0.0f);
        }
    }
}

TEST_F(FluidSimulationTest, BadSplatsAndImpulsesAreDroppedWithAWarning) {
    FluidSimulation* f = Make({16, 1.0f, 1.0f, 5}, false);
    // Captured after Make, so the count holds just the warnings from queueing.
    TestSupport::LogCapture log;
    const glm::vec2 c{0.5f, 0.5f};
    f->AddColor({c, c, 0.0f, 1.0f, {1, 1, 1, 1}, 0.1f});
    f->AddColor({c, c, -1.0f, 1.0f, {1, 1, 1, 1}, 0.1f});
    f->AddColor({c, {NAN, 0.5f}, 0.1f, 1.0f, {1, 1, 1, 1}, 0.1f});
    f->AddColor({c, c, 0.1f, INFINITY, {1, 1, 1, 1}, 0.1f});
    f->AddImpulse({c, c, 0.0f, 1.0f});
    f->AddImpulse({c, c, 0.1f, NAN});
    // No step has run, so bad entries are turned away when they are added, not when they would be
    // drawn. Four splats and two impulses make the six warnings.
    EXPECT_EQ(f->QueuedSplats(), 0u);
    EXPECT_EQ(f->QueuedImpulses(), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 6u);
    // A good splat after the bad ones is still accepted.
    f->AddColor({c, c, 0.1f, 1.0f, {1, 1, 1, 1}, 0.1f});
    EXPECT_EQ(f->QueuedSplats(), 1u);
}

TEST_F(FluidSimulationTest, BadSettingsFallBackToTheDefaultsWithOneErrorEach) {
    // Capture starts before activation, which is where the settings are checked.
    TestSupport::LogCapture log;
    Engine::SceneObject* o = Engine::SceneObject::Create("Fluid");
    o->SetActive(false);
    auto* f = o->AddComponent<FluidSimulation>();
    // Too small to accept, and replaced by the default 512 rather than raised to the nearest
    // allowed size.
    f->TextureSize = 4;
    f->PoisonIterations = -3;
    f->TimeScale = NAN;
    f->Viscosity = INFINITY;
    // A shader that exists but is not the advection one, so the check must go beyond null. It is
    // the fifth error.
    f->AdvectShader = Engine::Shader::Find("Standard");
    o->SetActive(true);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 5u) << ::testing::PrintToString(log.Messages(Engine::LogLevel::Error));
    EXPECT_EQ(f->TextureSize, 512);
    EXPECT_EQ(f->PoisonIterations, 50);
    EXPECT_EQ(f->TimeScale, 1.0f);
    EXPECT_EQ(f->Viscosity, 1.0f);
    // Replacing the wrong shader must not push the simulation onto the drawn path, and the
    // textures must be made after the size is corrected.
    EXPECT_TRUE(f->UsesFastPath());
    EXPECT_EQ(f->GetFluidTexture()->GetWidth(), 512);
}

}  // namespace
