// Physics queries: rays against a 64x64-quad grid mesh collider, and keeping its BVH current.
#include <benchmark/benchmark.h>

#include <random>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Mesh/MeshBuilder.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Physics/MeshBvh.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace {

void BM_RaycastGridMesh(benchmark::State& state) {
    Engine::Runtime runtime;
    auto* o = Engine::SceneObject::Create("Ground");
    o->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::MeshBuilder::Grid(64, 64, {10, 10}));
    o->AddComponent<Engine::MeshCollider>();
    auto& world = runtime.GetService<Engine::PhysicsWorld>();
    // The fixed seed gives the same rays on every run of a build, so timings can be compared.
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> u(-5.0f, 5.0f);
    std::vector<Engine::Ray> rays;
    // Rays start 5 units up and lean by at most 0.5 per unit of fall. One starting at x = 4 with
    // the full lean has reached x = 6.5 after falling 5 units, so rays near the edge can miss;
    // hit_rate reports the share that hit.
    for (int i = 0; i < 1024; ++i) rays.emplace_back(glm::vec3(u(rng), 5.0f, u(rng)), glm::vec3(u(rng) * 0.1f, -1.0f, u(rng) * 0.1f));
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        Engine::RaycastHit hit;
        // The mask wraps the index, taking 1024 back to 0. It works only because the ray count is
        // a power of two, so the two numbers must change together.
        hits += world.Raycast(rays[i++ & 1023], hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastGridMesh);

void BM_BvhRebuildGrid(benchmark::State& state) {
    auto mesh = Engine::MeshBuilder::Grid(64, 64, {10, 10});
    Engine::MeshBvh bvh;
    for (auto _ : state) {
        // Builds into the same object each time, so this measures rebuilding an existing tree, not
        // constructing a new one.
        bvh.Build(mesh->GetVertices(), mesh->GetTriangles());
        benchmark::DoNotOptimize(bvh.GetNodes().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mesh->GetTriangleCount()));
}
BENCHMARK(BM_BvhRebuildGrid)->Unit(benchmark::kMicrosecond);

void BM_BvhRefitGrid(benchmark::State& state) {
    auto mesh = Engine::MeshBuilder::Grid(64, 64, {10, 10});
    Engine::MeshBvh bvh;
    // Refit is given positions only, so the triangles come from this build, and the moved copy
    // must keep the same vertex count and order.
    bvh.Build(mesh->GetVertices(), mesh->GetTriangles());
    auto moved = mesh->GetVertices();
    float phase = 0.0f;
    for (auto _ : state) {
        phase += 0.1f;
        // A travelling wave moves the vertices by at most 0.1 in y, so each refit sees changed
        // positions. Computing it is part of the timed loop.
        for (auto& v : moved) v.y = std::sin(v.x + phase) * 0.1f;
        bvh.Refit(moved);
        benchmark::DoNotOptimize(bvh.GetNodes().data());
    }
    // Counts triangles, as the rebuild benchmark does, so the two items/s figures compare
    // directly.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mesh->GetTriangleCount()));
}
BENCHMARK(BM_BvhRefitGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
