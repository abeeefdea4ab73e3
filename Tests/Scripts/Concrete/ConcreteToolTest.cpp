/*
 * Runs the concrete tool against a small pool and fluid, and checks coverage, completion, skipping
 * and the timed finish. The fixture wires floor, walls, controller, fluid and tool together and
 * counts the tool's two events. Hits come either from real particles falling on the floor or
 * straight through OnInteract with a made-up uv. A hit marks a cell of a 4 x 4 grid and queues
 * work for the fluid, which stays queued until frames are stepped, so some tests read the queue
 * sizes directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Mesh/MeshBuilder.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Shader.h"
#include "Scripts/Concrete/ConcreteController.h"
#include "Scripts/Concrete/ConcreteTool.h"
#include "Scripts/Concrete/FluidSimulation.h"
#include "Scripts/Concrete/ParticleCollider.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

// Used as a layer index on the tool and as the bit 1u << 9 in the collision masks; the two forms
// must agree for drops to hit the floor.
constexpr int kPoolLayer = 9;

// A 4 x 4 floor at y = 0 (uv 0..1 over x and z) on a pool root with its concrete controller,
// and the tool with a small fluid.
class ConcreteToolTest : public TestSupport::RuntimeFixture {
protected:
    // Frames last 1/30 s, so Step(30) plays one second. Each root stays inactive until its
    // component's fields are filled in, so that activation sees the finished setup.
    ConcreteToolTest() : RuntimeFixture(1.0 / 30.0) {
        Engine::SceneObject* pool = Engine::SceneObject::Create("Pool");
        pool->SetActive(false);
        floor = Engine::SceneObject::Create("Floor");
        floor->SetParent(pool, false);
        floor->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::MeshBuilder::Grid(4, 4, {4.0f, 4.0f}));
        auto* renderer = floor->AddComponent<Engine::MeshRenderer>();
        floorMaterial = std::make_unique<Engine::Material>(Engine::Shader::Find("Toon"));
        // Floor and walls share this one material, which lets a test tell whether the controller
        // writes to the shared material or to a renderer's own copy.
        renderer->SetSharedMaterial(floorMaterial.get());
        sides = Engine::SceneObject::Create("Sides");
        sides->SetParent(pool, false);
        sides->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::MeshBuilder::Quad());
        auto* wall = sides->AddComponent<Engine::MeshRenderer>();
        wall->SetSharedMaterial(floorMaterial.get());
        controller = pool->AddComponent<ConcreteController>();
        controller->PoolBottomRenderer = renderer;
        controller->PoolSidesRenderer = wall;
        pool->SetActive(true);

        Engine::SceneObject* fluidObject = Engine::SceneObject::Create("Fluid");
        fluidObject->SetActive(false);
        fluid = fluidObject->AddComponent<FluidSimulation>();
        fluid->TextureSize = 16;
        fluid->PoisonIterations = 4;
        fluidObject->SetActive(true);

        Engine::SceneObject* toolObject = Engine::SceneObject::Create("ConcreteTool");
        toolObject->SetActive(false);
        tool = toolObject->AddComponent<ConcreteTool>();
        tool->FluidSimulation = fluid;
        tool->PoolLayer = kPoolLayer;
        // 4 x 4 gives 16 cells; with a share of 0.5, completion needs more than 8 of them.
        tool->AutocompleteResolution = 4;
        tool->AutoCompleteProgress = 0.5f;
        tool->FillShader = Engine::Shader::Find("Engine/Fill");
        tool->ClearShader = Engine::Shader::Find("Engine/Clear");
        tool->ToolIntensityData = {0.1f, 0.8f, 0.1f, 0.5f};
        toolObject->SetActive(true);
        tool->OnConcretePut.AddListener([this] { ++puts; });
        tool->OnComplete.AddListener([this] { ++completions; });
    }

    // Fills in just the uv; the other fields of the hit keep their defaults.
    static Engine::RaycastHit At(float u, float v) {
        Engine::RaycastHit hit;
        hit.textureCoord = {u, v};
        return hit;
    }

    Engine::SceneObject* floor = nullptr;
    Engine::SceneObject* sides = nullptr;
    // Owned here, while the renderers are handed the bare pointer.
    std::unique_ptr<Engine::Material> floorMaterial;
    ConcreteController* controller = nullptr;
    FluidSimulation* fluid = nullptr;
    ConcreteTool* tool = nullptr;
    int puts = 0;
    int completions = 0;
};

TEST_F(ConcreteToolTest, PouredParticlesOnTheFloorMarkTheirCellOnce) {
    // A pourer straight down over uv (0.625, 0.375): world x = 0.5, z = -0.5.
    Engine::SceneObject* pourer = Engine::SceneObject::Create("Pourer");
    pourer->SetActive(false);
    // The floor is 4 units wide around the origin, so uv is (x + 2) / 4: 0.5 gives 0.625 and -0.5
    // gives 0.375. That is the middle of a cell one unit wide, far from its borders.
    pourer->GetTransform()->SetPosition({0.5f, 1.5f, -0.5f});
    pourer->GetTransform()->SetRotation(Engine::Rotation::Euler({90.0f, 0.0f, 0.0f}));
    auto* particles = pourer->AddComponent<Engine::ParticleSystem>();
    particles->main.simulationSpace = Engine::ParticleSystem::SimulationSpace::World;
    particles->main.startSpeed = 4.0f;
    particles->main.startLifetime = 2.0f;
    particles->emission.rateOverTime = 30.0f;
    // With no spread and a tiny radius the drops fall in a narrow column, which is what makes a
    // count of exactly one cell fair to expect.
    particles->shape.angle = 0.0f;
    particles->shape.radius = 0.01f;
    particles->collision.enabled = true;
    particles->collision.collidesWith.value = 1u << kPoolLayer;
    particles->collision.lifetimeLoss = 1.0f;
    auto* collider = pourer->AddComponent<ParticleCollider>();
    // The particle system and the collider component carry separate masks, and both need the
    // pool's layer.
    collider->CollisionLayer.value = 1u << kPoolLayer;
    tool->ParticleCollider = collider;
    pourer->SetActive(true);

    tool->SetEnabled(true);
    tool->SetConcreteController(controller);
    // The fixture gave the floor neither this layer nor a collider, so both must come from
    // SetConcreteController. Without them the drops would have nothing to hit.
    EXPECT_EQ(floor->GetLayer(), kPoolLayer);
    ASSERT_NE(floor->GetComponent<Engine::MeshCollider>(), nullptr);
    // One second: at speed 4 a drop needs at most 0.375 s for the 1.5 units down, so those emitted
    // in the first half land in time.
    Step(30);
    EXPECT_GT(puts, 3);
    EXPECT_EQ(tool->FilledCellCount(), 1u);
    EXPECT_FLOAT_EQ(tool->GetProgress(), 1.0f / 16.0f);
    // The drops reached the fluid: concrete colour around the spot.
    const Engine::Color spot = fluid->GetFluidTexture()->Sample({0.625f, 0.375f});
    EXPECT_GT(spot.a, 0.3f);
    EXPECT_EQ(fluid->GetFluidTexture()->Sample({0.1f, 0.9f}).a, 0.0f);

    // Disabled, the tool hears no more hits.
    tool->SetEnabled(false);
    const int before = puts;
    Step(10);
    EXPECT_EQ(puts, before);
}

TEST_F(ConcreteToolTest, CoverageCountsEachCellOnceAndKeepsEdgeHitsInTheGrid) {
    struct Case {
        glm::vec2 t;
        std::size_t cellsAfter;
    };
    // 4 x 4 cells: the far edge (1) and coordinates outside 0..1 land in the border cells.
    const Case cases[] = {{{0.0f, 0.0f}, 1}, {{0.2f, 0.1f}, 1}, {{1.0f, 1.0f}, 2}, {{0.99f, 0.99f}, 2},
                          {{1.7f, -0.3f}, 3}, {{0.9f, 0.0f}, 3}, {{0.5f, 0.5f}, 4}};
    // A coordinate is scaled by 4 and held to 0..3: (0.2, 0.1) falls in cell (0, 0) again, (1, 1)
    // would be 4 and becomes (3, 3), and (1.7, -0.3) becomes (3, 0), which (0.9, 0) then repeats.
    for (const Case& c : cases) {
        tool->OnInteract(At(c.t.x, c.t.y));
        EXPECT_EQ(tool->FilledCellCount(), c.cellsAfter) << c.t.x << ", " << c.t.y;
        EXPECT_LE(tool->GetProgress(), 1.0f);
    }
    // Repeated cells add no coverage, yet all seven hits raise the event and queue a splat and an
    // impulse. No frame is stepped, so the queues still hold them.
    EXPECT_EQ(puts, 7);
    EXPECT_EQ(fluid->QueuedSplats(), 7u);
    EXPECT_EQ(fluid->QueuedImpulses(), 7u);
}

TEST_F(ConcreteToolTest, CompletionIsStrictAndRaisedOnceUntilRestart) {
    const glm::vec2 cells[] = {{0.1f, 0.1f}, {0.3f, 0.1f}, {0.6f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.3f}, {0.3f, 0.3f},
                               {0.6f, 0.3f}, {0.9f, 0.3f}, {0.1f, 0.6f}, {0.3f, 0.6f}};
    // The second play shows that Restart clears the completed state as well as the cells, so the
    // event can be raised again.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE("play " + std::to_string(play));
        completions = 0;
        for (int i = 0; i < 8; ++i) tool->OnInteract(At(cells[i].x, cells[i].y));
        // 8 of 16 is exactly the share: not yet.
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(tool->IsCompleted());
        // The ninth cell makes 9 / 16 = 0.5625, the first value above 0.5.
        tool->OnInteract(At(cells[8].x, cells[8].y));
        EXPECT_EQ(completions, 1);
        // One more new cell, then the same cell again: neither may raise completion a second time.
        tool->OnInteract(At(cells[9].x, cells[9].y));
        tool->OnInteract(At(cells[9].x, cells[9].y));
        EXPECT_EQ(completions, 1);
        tool->Restart();
        EXPECT_EQ(tool->FilledCellCount(), 0u);
        EXPECT_FALSE(tool->IsCompleted());
        EXPECT_EQ(fluid->QueuedSplats(), 0u);
    }
}

TEST_F(ConcreteToolTest, SkipShowsFinishedConcreteWithoutPouring) {
    tool->SetConcreteController(controller);
    EXPECT_EQ(floorMaterial->GetTexture(ConcreteController::kDetailMap), nullptr) << "the renderer has its own copy";
    // This copy belongs to the floor's renderer; the fluid's textures are bound here and the
    // shared material stays as it was.
    Engine::Material* floorCopy = floor->GetComponent<Engine::MeshRenderer>()->GetMaterial();
    EXPECT_EQ(floorCopy->GetTexture(ConcreteController::kDetailMap), fluid->GetFluidTexture());
    EXPECT_EQ(floorCopy->GetTexture(ConcreteController::kDetailNormalMap), fluid->GetNormalsTexture());
    tool->Skip();
    EXPECT_EQ(floorCopy->GetTexture(ConcreteController::kAlbedoMap), tool->FillTexture());
    // The fluid's detail map must go, along with its mix and normal strength, or the unpoured
    // fluid would still show over the finished fill.
    EXPECT_EQ(floorCopy->GetTexture(ConcreteController::kDetailMap), nullptr);
    EXPECT_EQ(floorCopy->GetFloat(ConcreteController::kDetailMix), 0.0f);
    EXPECT_EQ(floorCopy->GetFloat(ConcreteController::kDetailNormalMapIntensity), 0.0f);
    const Engine::Color c = tool->FillTexture()->GetPixel(64, 64);
    // One step of an 8-bit channel is allowed for rounding.
    EXPECT_NEAR(c.r, tool->ConcreteColor.r, 1.0f / 255.0f);
    EXPECT_NEAR(c.a, 1.0f, 1.0f / 255.0f);
    // Nothing was poured on the way.
    EXPECT_FALSE(tool->IsEnabled());
    EXPECT_EQ(tool->FilledCellCount(), 0u);
    EXPECT_EQ(fluid->QueuedSplats(), 0u);
    Engine::Material* wallCopy = sides->GetComponent<Engine::MeshRenderer>()->GetMaterial();
    EXPECT_EQ(wallCopy->GetTexture(ConcreteController::kAlbedoMap), tool->FillTexture());
}

TEST_F(ConcreteToolTest, FinishFillsOverTimeAndARestartStopsIt) {
    // 15 frames at 1/30 s.
    tool->FillTime = 0.5f;
    tool->SetEnabled(true);
    tool->SetConcreteController(controller);
    Engine::Material* floorCopy = floor->GetComponent<Engine::MeshRenderer>()->GetMaterial();
    auto run = [&](bool restartHalfway) {
        Engine::SceneObject* host = Engine::SceneObject::Create("Host");
        // An empty component, there to host the routine that Finish returns.
        struct Runner : Engine::Component {};
        auto* runner = host->AddComponent<Runner>();
        runner->StartRoutine(tool->Finish());
        // 6 frames are 0.2 s of the 0.5 s, so the fill is under way but not done; the wide bounds
        // leave its easing open.
        Step(6);
        const float half = tool->FillTexture()->GetPixel(8, 8).a;
        EXPECT_GT(half, 0.05f);
        EXPECT_LT(half, 0.95f);
        if (restartHalfway) tool->Restart();
        // 20 frames are longer than the 0.3 s that remain, so a fill that survived the restart
        // would have time to write again.
        Step(20);
    };
    run(true);
    EXPECT_EQ(tool->FillTexture()->GetPixel(8, 8).a, 0.0f) << "the killed fill wrote no more";
    EXPECT_NE(floorCopy->GetTexture(ConcreteController::kAlbedoMap), tool->FillTexture());
    // Let run to its end, the fill takes over the albedo map and the fluid is switched off.
    run(false);
    EXPECT_EQ(floorCopy->GetTexture(ConcreteController::kAlbedoMap), tool->FillTexture());
    EXPECT_FALSE(fluid->IsEnabled());
}

}  // namespace
