/*
 * Checks that updating part of a mesh gives exactly the same bytes as recomputing the whole.
 * Vertices are moved at random over several rounds; the affected normals and bounding tree nodes
 * are updated through the adjacency lists and compared with full recomputations. Differences would
 * build up, because the partially updated mesh and tree carry over from round to round. A second
 * test checks the adjacency lists themselves on a strip small enough to follow by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Engine/Math/Random.h"
#include "Engine/Mesh/Mesh.h"
#include "Engine/Mesh/MeshAdjacency.h"
#include "Engine/Physics/MeshBvh.h"

namespace {

// A bumpy strip with a degenerate triangle (a repeated corner) and an unused vertex.
std::unique_ptr<Engine::Mesh> BumpyStrip(int columns) {
    std::vector<glm::vec3> v;
    std::vector<std::uint32_t> t;
    // Column x adds vertex 2x at z = 0 and 2x + 1 at z = 1. The heights repeat every three and
    // every two columns, so the strip is not flat and neighbouring normals differ.
    for (int x = 0; x < columns; ++x) v.emplace_back(x, 0.1f * (x % 3), 0), v.emplace_back(x, 0.3f * (x % 2), 1);
    for (std::uint32_t x = 0; x + 1 < static_cast<std::uint32_t>(columns); ++x) {
        const std::uint32_t a = 2 * x;
        t.insert(t.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    // Needs at least three columns: with fewer, vertex 5 would not exist.
    t.insert(t.end(), {4, 4, 5});
    v.emplace_back(99, 99, 99);
    auto mesh = std::make_unique<Engine::Mesh>();
    mesh->SetData(std::move(v), std::move(t));
    mesh->RecalculateNormals();
    return mesh;
}

TEST(MeshEditsTest, SubsetNormalsAndPartialRefitEqualFullRecomputes) {
    auto strip = BumpyStrip(40);
    Engine::Mesh& mesh = *strip;
    // Depends on the vertex count and triangles alone, so it stays valid while the rounds move
    // positions.
    const Engine::MeshAdjacency adjacency(mesh.GetVertexCount(), mesh.GetTriangles());
    // Same tree, refitted in full or only above the moved triangles.
    Engine::MeshBvh partial, reference;
    partial.Build(mesh.GetVertices(), mesh.GetTriangles());
    reference.Build(mesh.GetVertices(), mesh.GetTriangles());
    Engine::Random rng(3);
    std::vector<std::uint8_t> scratch;
    for (int round = 0; round < 20; ++round) {
        // Move a few vertices, the degenerate triangle's among them now and then.
        std::vector<glm::vec3> moved = mesh.GetVertices();
        // With 40 columns the strip uses vertices 0 to 79, and Range leaves out 80, the unused
        // one. The random index can equal the fixed one, so the partial updates must also cope
        // with a duplicate in the list.
        std::vector<std::uint32_t> which{static_cast<std::uint32_t>(rng.Range(0, 80)), round % 4 == 0 ? 4u : 7u};
        for (std::uint32_t i : which) moved[i] += glm::vec3(rng.Range(-0.5f, 0.5f), rng.Range(-0.5f, 0.5f), rng.Range(-0.5f, 0.5f));
        mesh.UpdateVertices(which, moved);
        // Moving a vertex tilts its triangles, which changes the normals of their other corners
        // too. Recomputing the moved vertices alone would leave the neighbours stale.
        std::vector<std::uint32_t> ring;
        for (std::uint32_t i : which) {
            ring.push_back(i);
            for (std::uint32_t n : adjacency.Neighbours(i)) ring.push_back(n);
        }
        mesh.RecalculateNormals(ring, adjacency);
        std::vector<std::uint32_t> triangles;
        adjacency.TrianglesOf(which, triangles, scratch);
        partial.RefitTriangles(mesh.GetVertices(), triangles);

        Engine::Mesh full;
        full.SetData(mesh.GetVertices(), mesh.GetTriangles());
        full.RecalculateNormals();
        // Compared byte for byte, so the partial path has to reach identical floats, not merely
        // close ones; adding up triangle contributions in a different order could already fail
        // here.
        ASSERT_EQ(std::memcmp(mesh.GetNormals().data(), full.GetNormals().data(), full.GetNormals().size() * sizeof(glm::vec3)), 0)
            << "round " << round;
        // Refitted, not rebuilt: both trees keep the layout of their first build, so nodes at the
        // same index can be compared.
        reference.Refit(mesh.GetVertices());
        ASSERT_EQ(partial.GetNodes().size(), reference.GetNodes().size());
        ASSERT_EQ(std::memcmp(partial.GetNodes().data(), reference.GetNodes().data(), reference.GetNodes().size() * sizeof(reference.GetNodes()[0])), 0)
            << "round " << round;
    }
}

TEST(MeshEditsTest, AdjacencyListsEachTriangleAndNeighbourOnce) {
    const auto strip = BumpyStrip(3);
    const Engine::Mesh& mesh = *strip;
    const Engine::MeshAdjacency adjacency(mesh.GetVertexCount(), mesh.GetTriangles());
    // Vertex 4: corner of triangles 2 and 3, and twice of the degenerate triangle 4.
    const auto tris = adjacency.Triangles(4);
    EXPECT_EQ(std::vector<std::uint32_t>(tris.begin(), tris.end()), (std::vector<std::uint32_t>{2, 3, 4}));
    const auto nbrs = adjacency.Neighbours(4);
    // The strip's triangles around vertex 4 are (2, 3, 4) and (4, 3, 5). The degenerate (4, 4, 5)
    // must not make the vertex its own neighbour or list 5 twice.
    EXPECT_EQ(std::vector<std::uint32_t>(nbrs.begin(), nbrs.end()), (std::vector<std::uint32_t>{2, 3, 5}));
    EXPECT_TRUE(adjacency.Neighbours(6).empty());  // the unused vertex
}

}  // namespace
