/*
 * Checks the geometry helpers used to author the stones around a pool's rim. The first tests are
 * pure calculations: finding a mesh's outline from its triangles, picking the point a vertex
 * should move to, and scaling parts of a tile. The last one runs the morpher on two real objects
 * in the order orient, weld, scale, and each step works on the vertices the step before has left.
 * Positions are compared in world space where a step may change a tile's frame but not its look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Mesh/Mesh.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Scripts/EdgeMaking/Authoring/EdgeHelpers.h"
#include "Scripts/EdgeMaking/Authoring/EdgeTileMeshMorpher.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Edge = EdgeHelpers::Edge;

// A strip of two quads, four triangles: 0-1-2-3 along the bottom... as
//   3---4---5
//   | \ | \ |
//   0---1---2
const std::vector<std::int32_t> kStrip = {0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4};

TEST(EdgeHelpers, EdgesOfAQuadStripTheirOutlineAndItsChain) {
    // Each triangle gives its three edges in winding order, and the third number is where that
    // triangle starts in the index list. The second triangle, 1-4-3, starts at 3, so its closing
    // edge is {3, 1, 3}.
    const std::vector<Edge> edges = EdgeHelpers::GetEdges(kStrip);
    ASSERT_EQ(edges.size(), 12u);
    EXPECT_EQ(edges[0], (Edge{0, 1, 0}));
    EXPECT_EQ(edges[1], (Edge{1, 3, 0}));
    EXPECT_EQ(edges[2], (Edge{3, 0, 0}));
    EXPECT_EQ(edges[5], (Edge{3, 1, 3}));
    EXPECT_EQ(edges[11], (Edge{4, 2, 9}));
    // The three inner edges (1-3, 1-4, 2-4) run both ways and go; the six of the rim stay.
    const std::vector<Edge> boundary = EdgeHelpers::FindBoundary(edges);
    // Twelve directed edges less three inner pairs leaves 12 - 6 = 6.
    ASSERT_EQ(boundary.size(), 6u);
    for (const Edge& e : boundary) {
        // Neighbouring triangles with the same winding run along a shared edge in opposite
        // directions, so an edge whose reverse is still in the list would be an inner one.
        for (const Edge& f : boundary) EXPECT_FALSE(e.V1 == f.V2 && e.V2 == f.V1) << e.V1 << "-" << e.V2;
    }
    const std::vector<Edge> chain = EdgeHelpers::SortEdges(boundary);
    ASSERT_EQ(chain.size(), 6u);
    // Each edge must start where the last one ended. From 0-1 the rim runs 1-2, 2-5, 5-4, 4-3 and
    // 3-0, which closes the loop.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) EXPECT_EQ(chain[i].V2, chain[i + 1].V1) << i;
    EXPECT_EQ(chain.back().V2, chain.front().V1) << "a closed outline";
    EXPECT_EQ(chain.front(), boundary.front());
    // Partial triangles are left out; empty input gives nothing.
    EXPECT_EQ(EdgeHelpers::GetEdges({0, 1}).size(), 0u);
    EXPECT_TRUE(EdgeHelpers::FindBoundary({}).empty());
    EXPECT_TRUE(EdgeHelpers::SortEdges({}).empty());
}

TEST(EdgeHelpers, EdgePointsDirection) {
    EXPECT_EQ((EdgeHelpers::EdgePoints{{1, 0, 0}, {1, 0, 4}}.GetDirection()), glm::vec3(0, 0, 1));
    // Two equal points have no direction; the result must be zero and not the NaN that dividing by
    // a zero length would give.
    EXPECT_EQ((EdgeHelpers::EdgePoints{{1, 2, 3}, {1, 2, 3}}.GetDirection()), glm::vec3(0.0f));
}

TEST(EdgeTileMeshMorpher, FindClosestPointTable) {
    // The sign chooses the side in x, and behind means a smaller z than the base. The point at z =
    // 5 is behind none of the bases below, and the repeated point must not change the answer.
    const std::vector<glm::vec3> points = {{1, 0, 0}, {-1, 0, 0}, {1, 0, 5}, {0.5f, 0, -1}, {0.5f, 0, -1}};
    struct Case {
        glm::vec3 base;
        float sign;
        glm::vec3 expected;
    };
    const std::vector<Case> cases = {
        {{1, 0, 0.5f}, 1.0f, {1, 0, 0}},      // on its side and behind it
        {{-1, 0, 0.5f}, -1.0f, {-1, 0, 0}},   // the other side
        {{1, 0, -2.0f}, 1.0f, {0.5f, 0, -1}}, // none behind on its side: any point, the nearest
        {{0.4f, 0, 0.0f}, 1.0f, {0.5f, 0, -1}},
    };
    // In the last case (1, 0, 0) is nearer, at 0.6, but has the same z as the base and so is not
    // behind it. The point at z = -1 wins although it is about 1.0 away.
    for (const Case& c : cases) EXPECT_EQ(EdgeTileMeshMorpher::FindClosestPoint(c.base, points, c.sign), c.expected);
    // Without candidates the base itself comes back, so a vertex with nothing to weld to stays
    // where it is.
    EXPECT_EQ(EdgeTileMeshMorpher::FindClosestPoint({3, 4, 5}, {}, 1.0f), glm::vec3(3, 4, 5));
}

TEST(EdgeTileMeshMorpher, ScaleTypesScaleTheirHalvesOnly) {
    using T = EdgeTileMeshMorpher::MeshScaleType;
    const glm::vec3 m(2.0f, 3.0f, 4.0f);
    // Each axis is decided by its own sign. Inwards scales positive x, negative y and negative z;
    // Outwards scales the opposite halves; Both scales everything.
    EXPECT_EQ(EdgeTileMeshMorpher::ScaleVertex({1, -1, -1}, m, T::Inwards), glm::vec3(2, -3, -4));
    EXPECT_EQ(EdgeTileMeshMorpher::ScaleVertex({-1, 1, 1}, m, T::Inwards), glm::vec3(-1, 1, 1));
    EXPECT_EQ(EdgeTileMeshMorpher::ScaleVertex({-1, 1, 1}, m, T::Outwards), glm::vec3(-2, 3, 4));
    EXPECT_EQ(EdgeTileMeshMorpher::ScaleVertex({1, -1, -1}, m, T::Outwards), glm::vec3(1, -1, -1));
    EXPECT_EQ(EdgeTileMeshMorpher::ScaleVertex({1, -1, 1}, m, T::Both), glm::vec3(2, -3, 4));
}

// Two unit stones along +Z, their frames turned away from the rim's direction.
class EdgeMorpherTest : public TestSupport::RuntimeFixture {
protected:
    Engine::MeshFilter* Stone(const std::string& name, glm::vec3 at, float yaw) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->GetTransform()->SetLocalPosition(at);
        o->GetTransform()->SetLocalRotation(Engine::Rotation::Euler(0.0f, yaw, 0.0f));
        auto mesh = std::make_shared<Engine::Mesh>();
        // Corners run back left, back right, front right, front left. The stone is 0.8 long, so
        // two stones placed 1 apart leave a gap of 0.2, from z = 0.4 to z = 0.6.
        mesh->SetVertices({{-0.5f, 0, -0.4f}, {0.5f, 0, -0.4f}, {0.5f, 0, 0.4f}, {-0.5f, 0, 0.4f}});
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
        // Kept in the order of the Stone calls, so meshes[1] is B's original mesh when the test
        // looks at it later.
        meshes.push_back(mesh);
        auto* filter = o->AddComponent<Engine::MeshFilter>();
        filter->SetMeshAsset(mesh);
        return filter;
    }
    static std::vector<glm::vec3> World(const Engine::MeshFilter& f) {
        std::vector<glm::vec3> out;
        // Goes through the transform, so a turned frame with vertices turned back against it gives
        // the same points as before.
        for (const glm::vec3& v : f.GetSharedMesh()->GetVertices()) out.push_back(f.GetTransform()->TransformPoint(v));
        return out;
    }
    std::vector<std::shared_ptr<Engine::Mesh>> meshes;
};

TEST_F(EdgeMorpherTest, OrientTurnsTheFrameNotTheLookAndWeldingClosesTheGap) {
    auto* morpher = Engine::SceneObject::Create("Rim")->AddComponent<EdgeTileMeshMorpher>();
    Engine::MeshFilter* a = Stone("A", {0, 0, 0}, 30.0f);
    Engine::MeshFilter* b = Stone("B", {0, 0, 1}, 0.0f);
    morpher->meshFilters = {a, b};
    const std::vector<glm::vec3> before = World(*a);
    morpher->OrientMeshes();
    // A starts turned by 30 degrees and must end up facing along +Z, the direction to B.
    EXPECT_LT(glm::distance(a->GetTransform()->Forward(), glm::vec3(0, 0, 1)), 1e-4f);
    const std::vector<glm::vec3> after = World(*a);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_LT(glm::distance(before[i], after[i]), 1e-4f) << i;
    EXPECT_EQ(b->GetTransform()->GetLocalRotation(), glm::quat(1, 0, 0, 0)) << "the last tile is not turned";

    // The front corners of A move onto B's back corners on their own side.
    morpher->MorphMeshPairs();
    const std::vector<glm::vec3> welded = World(*a);
    const std::vector<glm::vec3> back = World(*b);
    // A's front right corner (2) meets B's back right (1), and A's front left (3) meets B's back
    // left (0). Crossed pairs would twist the tile.
    EXPECT_LT(glm::distance(welded[2], back[1]), 1e-4f);
    EXPECT_LT(glm::distance(welded[3], back[0]), 1e-4f);
    EXPECT_LT(glm::distance(welded[0], after[0]), 1e-4f) << "the back stays";
    EXPECT_EQ(meshes[1]->GetVertices()[2], glm::vec3(0.5f, 0, 0.4f)) << "the next tile's mesh is untouched";

    morpher->meshScaleType = EdgeTileMeshMorpher::MeshScaleType::Both;
    morpher->scaleModifier = {2.0f, 1.0f, 1.0f};
    morpher->ScaleMeshes();
    // Corner 1 has x = 0.5, and doubling it gives 1.0. B was neither turned nor welded, so the
    // number comes from scaling alone.
    EXPECT_FLOAT_EQ(b->GetSharedMesh()->GetVertices()[1].x, 1.0f);
    morpher->ClearMeshFilters();
    EXPECT_TRUE(morpher->meshFilters.empty());
}

}  // namespace
