// The road of the street map: a looped bezier path of 64 segments, queried by the truck.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Paths/BezierPath.h"

namespace {

// Places 64 segments around an ellipse with radii 40 and 25. Each segment adds its start point and
// two handles, 192 points in all; its end point is left out because the next segment starts there,
// and the last one closes onto the first.
Engine::BezierPath* MakeRoad() {
    std::vector<glm::vec3> points;
    const int segments = 64;
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * i / segments, b = 6.2831853f * (i + 1) / segments;
        const glm::vec3 p(40.0f * std::cos(a), 0.0f, 25.0f * std::sin(a)), q(40.0f * std::cos(b), 0.0f, 25.0f * std::sin(b));
        points.push_back(p);
        // The handles sit at one and two thirds of the chord, pushed 0.5 to opposite sides in z,
        // so segments bend instead of being straight lines.
        points.push_back(p + (q - p) / 3.0f + glm::vec3(0, 0, 0.5f));
        points.push_back(p + (q - p) * (2.0f / 3.0f) - glm::vec3(0, 0, 0.5f));
    }
    auto* path = Engine::SceneObject::Create("Road")->AddComponent<Engine::BezierPath>();
    path->SetControlPoints(std::move(points), true);
    // The result is dropped: asking for the length here puts any work the path does for it ahead
    // of the timed loop.
    path->GetLength();
    return path;
}

void BM_PathClosestDistance(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::BezierPath* path = MakeRoad();
    float x = 0.0f;
    for (auto _ : state) {
        // Sweeps x from -40 to just past 40 in about 217 steps and then starts over, so successive
        // queries have different nearest points.
        x = x > 40.0f ? -40.0f : x + 0.37f;
        benchmark::DoNotOptimize(path->GetClosestDistanceAlongPath({x, 0.0f, 20.0f}));
    }
}
BENCHMARK(BM_PathClosestDistance);

void BM_PathPointAtDistance(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::BezierPath* path = MakeRoad();
    float d = 0.0f;
    for (auto _ : state) {
        // The distance is never wrapped here. The road is a little over 200 units long, so after
        // some 300 iterations the lookups depend on how the path treats distances beyond its
        // length.
        d += 0.73f;
        benchmark::DoNotOptimize(path->GetPointAtDistance(d));
        benchmark::DoNotOptimize(path->GetRotationAtDistance(d));
    }
}
BENCHMARK(BM_PathPointAtDistance);

}  // namespace
