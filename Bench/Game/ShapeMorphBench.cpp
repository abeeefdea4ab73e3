// One digging stamp on a 65x65-vertex pit (positions, smoothing, texture coordinates, normals
// and the collider), against one full normal recompute of the same mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Render/Camera.h"
#include "Scripts/MeshMorphing/ShapeMorpher.h"

namespace {

constexpr int kSide = 65;
constexpr float kHalf = 4.0f;

// The ground grid, or the pit: a rounded-square hole 2 deep inside the same grid.
std::unique_ptr<Engine::Mesh> PitGrid(bool dug) {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> tris;
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) {
            const float px = -kHalf + 2 * kHalf * x / (kSide - 1), pz = -kHalf + 2 * kHalf * z / (kSide - 1);
            const float inside = std::fmax(std::fabs(px), std::fabs(pz)) < 3.0f ? 1.0f : 0.0f;
            v.emplace_back(px, dug ? -2.0f * inside : 0.0f, pz);
            uv.emplace_back(float(x) / (kSide - 1), float(z) / (kSide - 1));
        }
    }
    for (std::uint32_t z = 0; z + 1 < kSide; ++z) {
        for (std::uint32_t x = 0; x + 1 < kSide; ++x) {
            const std::uint32_t a = z * kSide + x, b = a + 1, c = a + kSide, d = c + 1;
            tris.insert(tris.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = std::make_unique<Engine::Mesh>("Pit");
    mesh->SetData(std::move(v), std::move(tris), std::move(uv));
    mesh->RecalculateNormals();
    return mesh;
}

void BM_ShapeMorphStamp(benchmark::State& state) {
    Engine::Runtime runtime;
    auto* cam = Engine::SceneObject::Create("Main Camera");
    cam->SetTag(Engine::Camera::kMainCameraTag);
    cam->AddComponent<Engine::Camera>();
    cam->GetTransform()->SetPosition({0.0f, 12.0f, 12.0f});
    auto* root = Engine::SceneObject::Create("Pool");
    root->SetActive(false);
    auto* start = Engine::SceneObject::Create("Ground", root)->AddComponent<Engine::MeshFilter>();
    start->SetMesh(PitGrid(false));
    auto* end = Engine::SceneObject::Create("Pit", root)->AddComponent<Engine::MeshFilter>();
    end->SetMesh(PitGrid(true));
    auto* morpher = root->AddComponent<ShapeMorpher>();
    morpher->StartMesh = start;
    morpher->EndMesh = end;
    morpher->LayerMask = 1 << 8;
    morpher->FallOffCurve = Engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    root->SetActive(true);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    // A stroke of the shipped shovel: radius 0.9, a little travel per stamp. The first stamp
    // after set-up smooths every vertex once; it is taken before timing.
    morpher->MorphAtPositionSqr({0.0f, 0.0f, 0.0f}, 0.9f, 0.05f);
    int stamps = 0;
    for (auto _ : state) {
        morpher->MorphAtPositionSqr({u(rng), 0.0f, u(rng)}, 0.9f, 0.05f);
        if (++stamps == 400) {
            // Keep measuring digging, not a finished pit.
            state.PauseTiming();
            morpher->Setup();
            morpher->MorphAtPositionSqr({0.0f, 0.0f, 0.0f}, 0.9f, 0.05f);
            stamps = 0;
            state.ResumeTiming();
        }
    }
    state.counters["progress"] = morpher->GetProgress();
}
BENCHMARK(BM_ShapeMorphStamp);

void BM_MeshNormalsFull(benchmark::State& state) {
    auto mesh = PitGrid(true);
    for (auto _ : state) {
        mesh->RecalculateNormals();
        benchmark::DoNotOptimize(mesh->GetNormals().data());
    }
}
BENCHMARK(BM_MeshNormalsFull);

}  // namespace
