/*
 * Tests particle systems in a running scene: emission counts, playback control through parent and
 * child, lifetimes, simulation spaces, over-lifetime modules, collisions and renderer bounds. A
 * fixture helper creates systems that emit nothing by themselves, and each test switches on what
 * it needs. Time moves either with Step, in ticks of 0.1 s, or with direct Simulate calls, so
 * expected counts and positions can be worked out by hand. The collision tests add a receiver
 * component that records what the system reports.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Mesh/MeshBuilder.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Particles/ParticleCollisionReceiver.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleSystemRenderer.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/MeshRenderer.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

class Particles : public TestSupport::RuntimeFixture {
protected:
    // Gives a quiet baseline: no emission over time, no speed, a single emission point and a
    // lifetime of 100 s, far longer than these tests run. Particle counts then change only through
    // what a test sets up.
    ParticleSystem* MakeSystem(const char* name = "Particles", SceneObject* parent = nullptr) {
        SceneObject* o = parent != nullptr ? SceneObject::Create(name, parent) : SceneObject::Create(name);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 100.0f;
        ps->main.startSpeed = 0.0f;
        ps->emission.rateOverTime = 0.0f;
        ps->shape.type = ParticleSystem::ShapeType::Point;
        return ps;
    }
};

struct EmissionCase {
    const char* name;
    float rate;
    bool looping;
    float duration, delay;
    // The fields in order are time, count, cycles and the interval between cycles, as the results
    // in the table below show.
    std::vector<ParticleSystem::Burst> bursts;
    int steps;  // of 0.1 s
    std::size_t expected;
};
void PrintTo(const EmissionCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because the fixture already brings the test base
// class; TestWithParam would add a second one.
class Emission : public Particles, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(Emission, EmitsTheExpectedCount) {
    const EmissionCase& c = GetParam();
    ParticleSystem* ps = MakeSystem();
    ps->emission.rateOverTime = c.rate;
    ps->emission.bursts = c.bursts;
    ps->main.looping = c.looping;
    ps->main.duration = c.duration;
    ps->main.startDelay = c.delay;
    ps->Stop();
    ps->Play();  // bursts were changed after the automatic play
    Step(c.steps);
    EXPECT_EQ(ps->GetParticleCount(), c.expected);
}

// At 10 per second, half a second of emission gives 5, and a delay of 0.3 s leaves 0.7 s for 7.
// The burst {0.25, 3, 2, 0.2} emits 3 at 0.25 s and 3 at 0.45 s, so there are 3 after 0.3 s and 6
// after 0.5 s. With a loop of 1 s it fires again at 1.25 s, which makes 9 after 1.3 s.
const EmissionCase kEmissionCases[] = {
    {"RateOverOneSecond", 10, true, 5, 0, {}, 10, 10},
    {"RateStopsAfterDuration", 10, false, 0.5f, 0, {}, 10, 5},
    {"StartDelay", 10, true, 5, 0.3f, {}, 10, 7},
    {"BurstCyclesWithinALoop", 0, true, 1, 0, {{0.25f, 3, 2, 0.2f}}, 5, 6},
    {"BurstBeforeItsSecondCycle", 0, true, 1, 0, {{0.25f, 3, 2, 0.2f}}, 3, 3},
    {"BurstRepeatsNextLoop", 0, true, 1, 0, {{0.25f, 3, 2, 0.2f}}, 13, 9},
    {"BurstOnceWhenNotLooping", 0, false, 1, 0, {{0.0f, 4, 1, 0.1f}}, 30, 4},
};
INSTANTIATE_TEST_SUITE_P(Particles, Emission, ::testing::ValuesIn(kEmissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, LifetimeEndsAndTheSystemDies) {
    ParticleSystem* ps = MakeSystem();
    ps->main.looping = false;
    ps->main.duration = 0.1f;
    ps->main.startLifetime = 0.45f;
    ps->emission.bursts = {{0.0f, 2, 1, 0.1f}};
    ps->Stop();
    ps->Play();
    Step();
    EXPECT_EQ(ps->GetParticleCount(), 2u);
    EXPECT_TRUE(ps->IsAlive());
    // Six steps make 0.6 s, past the lifetime of 0.45 s. The system then stops playing without a
    // call to Stop.
    Step(5);
    EXPECT_EQ(ps->GetParticleCount(), 0u);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(Particles, StopActionRunsOnceTheSystemFinishesOnItsOwn) {
    for (auto action : {ParticleSystem::StopAction::None, ParticleSystem::StopAction::Disable, ParticleSystem::StopAction::Destroy}) {
        ParticleSystem* ps = MakeSystem("OneShot");
        ps->main.looping = false;
        ps->main.duration = 0.1f;
        // Outlives the duration of 0.1 s on purpose: at 0.2 s emission is over but the particle is
        // not, and the stop action has to wait for the particle.
        ps->main.startLifetime = 0.25f;
        ps->main.stopAction = action;
        ps->emission.bursts = {{0.0f, 1, 1, 0.1f}};
        ps->Stop();
        ps->Play();
        // The reference turns false once the object is destroyed. After the steps below the raw ps
        // pointer may be dangling, so the checks go through this instead.
        Ref<SceneObject> object = ps->GetSceneObject();
        Step(2);  // the particle still lives: nothing happens yet
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->IsActiveSelf());
        Step(4);
        if (action == ParticleSystem::StopAction::Destroy) {
            EXPECT_FALSE(object) << "a finished one-shot effect removes its object";
        } else {
            ASSERT_TRUE(object);
            EXPECT_EQ(object->IsActiveSelf(), action == ParticleSystem::StopAction::None);
        }
    }
    // A stop by hand is not the system finishing: its object stays.
    ParticleSystem* ps = MakeSystem("Stopped");
    ps->main.looping = false;
    ps->main.stopAction = ParticleSystem::StopAction::Destroy;
    Ref<SceneObject> object = ps->GetSceneObject();
    // Uses the Destroy action, so the object would be gone if a manual stop triggered it.
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    Step(3);
    EXPECT_TRUE(object);
}

TEST_F(Particles, StopPauseAndClearReachTheChildren) {
    ParticleSystem* parent = MakeSystem("Parent");
    ParticleSystem* child = MakeSystem("Child", parent->GetSceneObject());
    // Ten per second is one particle per step, so the counts below show directly how many steps a
    // system was emitting.
    parent->emission.rateOverTime = child->emission.rateOverTime = 10.0f;
    Step(3);
    EXPECT_EQ(child->GetParticleCount(), 3u);
    parent->Pause();
    Step(2);
    EXPECT_TRUE(child->IsPaused());
    // Two steps passed while paused, yet the count stays at 3; after Play one step adds exactly
    // one, so the paused time is not made up for.
    EXPECT_EQ(child->GetParticleCount(), 3u);
    parent->Play();
    Step();
    EXPECT_EQ(child->GetParticleCount(), 4u);
    parent->Stop();  // stop emitting: particles live on
    Step(2);
    EXPECT_FALSE(child->IsEmitting());
    EXPECT_EQ(child->GetParticleCount(), 4u);
    EXPECT_TRUE(parent->IsAlive());
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->GetParticleCount(), 0u);
    EXPECT_EQ(parent->GetParticleCount(), 0u);
    EXPECT_FALSE(parent->IsAlive());
    // The argument leaves out children. The parent itself stays dead, so the two checks below
    // differ only in whether the child is counted.
    child->Play(false);
    EXPECT_TRUE(parent->IsAlive(true));
    EXPECT_FALSE(parent->IsAlive(false));
}

TEST_F(Particles, PooledObjectsRestartClean) {
    ParticleSystem* ps = MakeSystem();
    ps->emission.rateOverTime = 10.0f;
    Step(5);
    // Deactivating drops the particles and stops playback, and activating starts again from time
    // 0. The count of 2 after two more steps shows that none of the 5 earlier particles returned.
    ps->GetSceneObject()->SetActive(false);
    EXPECT_EQ(ps->GetParticleCount(), 0u);
    EXPECT_FALSE(ps->IsPlaying());
    ps->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->GetTime(), 0.0f);
    Step(2);
    EXPECT_EQ(ps->GetParticleCount(), 2u);
}

TEST_F(Particles, WorldParticlesStayBehindLocalOnesFollow) {
    ParticleSystem* world = MakeSystem("World");
    ParticleSystem* local = MakeSystem("Local");
    world->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    // Each particle is emitted at x = 1 before its system moves to x = 5. The world-space one
    // keeps its place, while the local one is stored relative to the system and moves along.
    for (ParticleSystem* ps : {world, local}) {
        ps->GetTransform()->SetPosition({1, 0, 0});
        ps->Emit(1);
        ps->GetTransform()->SetPosition({5, 0, 0});
    }
    EXPECT_EQ(world->GetWorldPosition(world->GetParticles()[0]), glm::vec3(1, 0, 0));
    EXPECT_EQ(local->GetWorldPosition(local->GetParticles()[0]), glm::vec3(5, 0, 0));
}

TEST_F(Particles, SpeedGravityAndOverLifetimeModules) {
    ParticleSystem* ps = MakeSystem();
    // Stops the automatic playback so that time advances through the Simulate calls below.
    ps->Stop();
    ps->main.startSpeed = 2.0f;  // along +Z from a point
    ps->main.gravityModifier = 1.0f;
    ps->main.startLifetime = 1.0f;
    ps->main.startSize = 2.0f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.curve = Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.gradient.keys = {{0.0f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
    ps->Emit(1);
    // Five steps of 0.1 s reach half of the 1 s lifetime: z = 2 * 0.5 = 1, size 2 * 0.5 = 1, and
    // alpha fades from 1 to 0.5.
    for (int i = 0; i < 5; ++i) ps->Simulate(0.1f);
    const auto& p = ps->GetParticles()[0];
    EXPECT_NEAR(p.position.z, 1.0f, 1e-5f);
    // Semi-implicit Euler: y = -g dt^2 (1 + 2 + ... + 5).
    EXPECT_NEAR(p.position.y, -ParticleSystem::kGravity * 0.01f * 15.0f, 1e-4f);
    EXPECT_NEAR(p.size, 1.0f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
}

TEST_F(Particles, EmitsFromAMeshRendererSurface) {
    SceneObject* wall = SceneObject::Create("Wall");
    wall->GetTransform()->SetPosition({0, 0, 3});
    wall->AddComponent<MeshFilter>()->SetMesh(MeshBuilder::Quad({2, 2}));
    auto* renderer = wall->AddComponent<MeshRenderer>();
    ParticleSystem* ps = MakeSystem();
    ps->shape.type = ParticleSystem::ShapeType::MeshRenderer;
    ps->shape.meshRenderer = renderer;
    // In world space the stored positions can be compared with the wall directly. The quad is 2 by
    // 2 around (0, 0, 3), hence x and y within 1 and z = 3.
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->main.startSpeed = 1.0f;
    ps->Emit(50);
    for (const auto& p : ps->GetParticles()) {
        ASSERT_NEAR(p.position.z, 3.0f, 1e-5f);
        ASSERT_LE(std::abs(p.position.x), 1.0f);
        ASSERT_LE(std::abs(p.position.y), 1.0f);
        ASSERT_NEAR(glm::length(p.velocity - glm::vec3(0, 0, -1)), 0.0f, 1e-5f);  // along the quad's normal
    }
}

// Turns particle collisions into ground rays, the way a particle collider does.
class HitCollector : public Component, public ParticleCollisionReceiver {
public:
    // Handles one struck object: fetches the system's events for it, records them and casts a ray
    // for each. The local list hides the member of the same name, which is why the member is
    // reached through this.
    void OnParticleCollision(SceneObject& other) override {
        std::vector<ParticleCollisionEvent> events;
        GetComponent<ParticleSystem>()->GetCollisionEvents(other, events);
        for (const auto& e : events) {
            this->events.push_back(e);
            RaycastHit hit;
            // Starts one unit off the surface along its normal and looks back for two units, so
            // the surface lies in the middle of the ray and not at its start, where rounding could
            // miss it.
            if (Runtime::Current().GetService<PhysicsWorld>().Raycast(Ray(e.intersection + e.normal, -e.normal), hit, 2.0f, mask)) {
                hits.push_back(hit);
            }
        }
        // Added once per callback, even when no ray hits, so the list shows how often and for
        // which objects the callback ran.
        others.push_back(&other);
    }
    LayerMask mask;
    std::vector<ParticleCollisionEvent> events;
    std::vector<RaycastHit> hits;
    std::vector<SceneObject*> others;
};

class ParticleCollisions : public Particles {
protected:
    void SetUp() override {
        ground = SceneObject::Create("Ground");
        // The ground gets a layer of its own so that tests can include it in the collision mask or
        // leave it out.
        ground->SetLayer(8);
        ground->AddComponent<MeshFilter>()->SetMesh(MeshBuilder::Grid(10, 10, {10, 10}));
        groundCollider = ground->AddComponent<MeshCollider>();
        ps = MakeSystem("Pour");
        // Halts the automatic playback; the tests choose their collision mask first and then call
        // Play.
        ps->Stop();
        // From a height of 2 at speed 5 the particle reaches the ground after 0.4 s, well within
        // the 10 steps the tests run.
        ps->GetTransform()->SetPosition({1.3f, 2.0f, -0.7f});
        ps->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));  // +Z points down
        ps->main.startSpeed = 5.0f;
        ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
        ps->emission.bursts = {{0.0f, 1, 1, 0.1f}};
        ps->main.looping = false;
        ps->collision.enabled = true;
        ps->collision.lifetimeLoss = 1.0f;
        collector = ps->GetSceneObject()->AddComponent<HitCollector>();
        // The collector's rays have their own mask, separate from the layers the particles collide
        // with.
        collector->mask = LayerMask::Of({8});
    }
    SceneObject* ground = nullptr;
    MeshCollider* groundCollider = nullptr;
    ParticleSystem* ps = nullptr;
    HitCollector* collector = nullptr;
};

TEST_F(ParticleCollisions, ReportEventsWhereTheRaySays) {
    ps->collision.collidesWith = LayerMask::Of({8});
    ps->Play();
    Step(10);
    ASSERT_EQ(collector->events.size(), 1u);
    const auto& e = collector->events[0];
    EXPECT_NEAR(glm::length(e.intersection - glm::vec3(1.3f, 0, -0.7f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(e.normal - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(e.velocity.y, -5.0f, 1e-4f);
    EXPECT_EQ(e.collider.Get(), groundCollider);
    EXPECT_EQ(collector->others, (std::vector<SceneObject*>{ground}));
    ASSERT_EQ(collector->hits.size(), 1u);
    // The 10 by 10 grid is centred on the origin, so u = (1.3 + 5) / 10 = 0.63 and v = (-0.7 + 5)
    // / 10 = 0.43.
    EXPECT_NEAR(collector->hits[0].textureCoord.x, 0.63f, 1e-4f);
    EXPECT_NEAR(collector->hits[0].textureCoord.y, 0.43f, 1e-4f);
    EXPECT_EQ(ps->GetParticleCount(), 0u);  // lifetime loss 1 ends the particle
}

TEST_F(ParticleCollisions, MaskedOutCollidersAreNotHitAndBounceKeepsParticlesAbove) {
    // Leaves out the ground's layer 8. After 1 s at speed 5 the particle is at about 2 - 5 = -3,
    // well below the plane.
    ps->collision.collidesWith = LayerMask::Of({2});
    ps->Play();
    Step(10);
    EXPECT_TRUE(collector->events.empty());
    ASSERT_EQ(ps->GetParticleCount(), 1u);
    EXPECT_LT(ps->GetParticles()[0].position.y, -1.0f);  // fell through

    // Removes the fallen particle; with its long lifetime it would otherwise still be there and
    // spoil the count of 1 below.
    ps->Clear();
    ps->collision.collidesWith = LayerMask::Of({8});
    ps->collision.lifetimeLoss = 0.0f;
    // Full bounce with no lifetime loss: the particle turns round at 0.4 s and rises for the
    // remaining 0.6 s, so it ends above the ground and moving up.
    ps->collision.bounce = 1.0f;
    ps->Stop();
    ps->Play();
    Step(10);
    ASSERT_EQ(ps->GetParticleCount(), 1u);
    EXPECT_GE(ps->GetParticles()[0].position.y, 0.0f);
    EXPECT_GT(ps->GetParticles()[0].velocity.y, 0.0f);
    // The first half recorded no events, so this one belongs to the bounce.
    EXPECT_EQ(collector->events.size(), 1u);
}

TEST_F(Particles, RendererBoundsCoverTheParticles) {
    ParticleSystem* ps = MakeSystem();
    auto* r = ps->GetSceneObject()->AddComponent<ParticleSystemRenderer>();
    ps->shape.type = ParticleSystem::ShapeType::Box;
    ps->shape.boxSize = {4, 4, 4};
    ps->main.startSize = 0.5f;
    ps->Emit(20);
    // Read straight after Emit with no step in between, so the bounds must already reflect the new
    // particles.
    const Bounds b = r->GetWorldBounds();
    for (const auto& p : ps->GetParticles()) EXPECT_TRUE(b.Contains(p.position));
    // Centres lie within the box of 4, and a size of 0.5 adds 0.25 on each side, so 4.5 is the
    // most a tight bound can need.
    EXPECT_LE(b.GetSize().x, 4.5f);
}

}  // namespace
