#include "Engine/Physics/MeshBvh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

using namespace Engine;

namespace {

// Triangles crossing the z axis at given depths, each tilted and shifted so that the hit's
// weights differ from triangle to triangle. Listed in `order`.
struct Layers {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

Layers Stack(const std::vector<float>& depths, const std::vector<int>& order, std::mt19937& rng) {
    std::uniform_real_distribution<float> shift(-0.4f, 0.4f), tilt(-0.3f, 0.3f), size(1.5f, 6.0f);
    Layers l;
    for (int i : order) {
        const float z = depths[static_cast<std::size_t>(i)], s = size(rng), dx = shift(rng), dy = shift(rng), k = tilt(rng);
        const auto base = static_cast<std::uint32_t>(l.vertices.size());
        // z varies with x by the tilt, so a big triangle's box reaches far before its hit.
        l.vertices.push_back({-s + dx, -s + dy, z - k * s});
        l.vertices.push_back({s + dx, -s + dy, z + k * s});
        l.vertices.push_back({dx, s + dy, z});
        l.indices.insert(l.indices.end(), {base, base + 1, base + 2});
    }
    return l;
}

// The nearest hit over every triangle, for comparing.
MeshBvh::RayResult Nearest(const MeshBvh& bvh, int count, const glm::vec3& o, const glm::vec3& d) {
    MeshBvh::RayResult best;
    for (int i = 0; i < count; ++i) {
        float t, u, v;
        if (bvh.GetTriangle(i).Intersect(o, d, t, u, v) && t < best.t) best = {t, i, u, v};
    }
    return best;
}

void ExpectNearest(const MeshBvh& bvh, int count, const glm::vec3& o, const glm::vec3& d) {
    const MeshBvh::RayResult want = Nearest(bvh, count, o, d);
    ASSERT_GE(want.triangle, 0);
    MeshBvh::RayResult got;
    ASSERT_TRUE(bvh.Raycast(o, d, 1000.0f, got));
    EXPECT_EQ(got.triangle, want.triangle);
    EXPECT_FLOAT_EQ(got.t, want.t);
    EXPECT_FLOAT_EQ(got.u, want.u);
    EXPECT_FLOAT_EQ(got.v, want.v);
}

TEST(MeshBvh, StackedTrianglesInOneLeafReportTheNearestInEveryOrder) {
    const std::vector<float> depths{4.0f, 1.5f, 7.0f, 2.5f};
    ASSERT_LE(static_cast<int>(depths.size()), MeshBvh::kLeafSize);
    std::vector<int> order{0, 1, 2, 3};
    std::mt19937 rng(3);
    do {
        const Layers l = Stack(depths, order, rng);
        MeshBvh bvh;
        bvh.Build(l.vertices, l.indices);
        ASSERT_EQ(bvh.GetNodes().size(), 1u) << "the four triangles must share one leaf";
        const int nearest = static_cast<int>(std::find(order.begin(), order.end(), 1) - order.begin());
        MeshBvh::RayResult got;
        ASSERT_TRUE(bvh.Raycast({0.05f, -0.1f, -1.0f}, {0, 0, 1}, 100.0f, got));
        EXPECT_EQ(got.triangle, nearest);
        ExpectNearest(bvh, 4, {0.05f, -0.1f, -1.0f}, {0, 0, 1});
        // From the far side the other end of the stack is nearest.
        ExpectNearest(bvh, 4, {-0.1f, 0.05f, 10.0f}, {0, 0, -1});
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(MeshBvh, OverlappingLeavesReportTheNearestWhicheverIsVisitedFirst) {
    // Sixteen layers make several leaves whose boxes overlap along the ray; shuffling the list
    // puts near and far layers into either leaf and either child.
    std::vector<float> depths(16);
    for (std::size_t i = 0; i < depths.size(); ++i) depths[i] = 1.0f + 0.7f * static_cast<float>(i);
    std::vector<int> order(depths.size());
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> aim(-0.2f, 0.2f);
    for (int trial = 0; trial < 200; ++trial) {
        std::shuffle(order.begin(), order.end(), rng);
        const Layers l = Stack(depths, order, rng);
        MeshBvh bvh;
        bvh.Build(l.vertices, l.indices);
        ASSERT_GT(bvh.GetNodes().size(), 1u);
        SCOPED_TRACE(trial);
        ExpectNearest(bvh, 16, {aim(rng), aim(rng), -2.0f}, glm::normalize(glm::vec3(aim(rng) * 0.1f, aim(rng) * 0.1f, 1.0f)));
        ExpectNearest(bvh, 16, {aim(rng), aim(rng), 20.0f}, {0, 0, -1});
    }
}

}  // namespace
