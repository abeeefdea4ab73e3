/*
 * Checks the digging of a pit, in which a flat mesh's vertices move towards those of an end mesh.
 * The main test applies the same random stamps to the morpher and to Reference, a slow and plain
 * version of the same arithmetic, and demands identical bits, so even the order of floating-point
 * additions counts. The other tests cover infinite force, finishing, unusable input and the choice
 * of layer. Grid makes the meshes, and MakeMorpher wires them into a scene before activating it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Random.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Physics/MeshBvh.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Render/Camera.h"
#include "Scripts/MeshMorphing/ShapeMorpher.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

// A (side x side)-vertex grid over [-half, half]^2 at height 0, with texture coordinates; the
// end grid sinks every vertex inside the pit footprint to -depth.
std::unique_ptr<Engine::Mesh> Grid(int side, float half, float depth, float pitHalf) {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> tris;
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            // Spreads the vertices evenly, borders included: 9 a side over [-2, 2] are 0.5 apart.
            // The side must be at least 2, or this divides by zero.
            const float px = -half + 2 * half * x / (side - 1), pz = -half + 2 * half * z / (side - 1);
            // The comparison is strict, so vertices on the footprint's border stay up. With 9 a
            // side, half 2 and pitHalf 1, only -0.5, 0 and 0.5 sink on each axis, 9 vertices in
            // all; pitHalf 0 sinks none.
            const bool inPit = std::abs(px) < pitHalf && std::abs(pz) < pitHalf;
            v.emplace_back(px, inPit ? -depth : 0.0f, pz);
            uv.emplace_back(float(x) / (side - 1), float(z) / (side - 1));
        }
    }
    for (int z = 0; z + 1 < side; ++z) {
        for (int x = 0; x + 1 < side; ++x) {
            // Vertices are stored row by row, so a and b are neighbours along x, and c and d lie
            // one row further along z. The winding used below makes the faces point up.
            const std::uint32_t a = z * side + x, b = a + 1, c = a + side, d = c + 1;
            tris.insert(tris.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = std::make_unique<Engine::Mesh>("Grid");
    mesh->SetData(std::move(v), std::move(tris), std::move(uv));
    mesh->RecalculateNormals();
    return mesh;
}

// The morpher's stamp written plainly: every vertex in index order for the region, a full
// in-place smoothing pass with neighbours found by scanning all triangles, every texture
// coordinate, and a full normal recompute.
struct Reference {
    std::vector<glm::vec3> start, end, current;
    // For each vertex: the whole distance from start to end, the part still to go, and the share
    // done. The part still to go is kept within 0 and the whole distance.
    std::vector<float> full, remaining, progress;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> tris;
    std::vector<std::vector<std::uint32_t>> neighbours;
    Engine::Curve falloff;
    glm::mat4 toWorld;
    glm::vec3 camera;
    // Has to agree with the smoothing threshold the morpher runs with, which the comparing test
    // leaves at its default.
    float threshold = 0.25f;

    Reference(const Engine::Mesh& s, const Engine::Mesh& e, const Engine::Curve& curve, glm::mat4 m, glm::vec3 cam)
        : start(s.GetVertices()), end(e.GetVertices()), tris(s.GetTriangles()), falloff(curve), toWorld(m), camera(cam) {
        // The end shape lies 0.2 lower than its mesh, as in the morpher. Vertices outside the
        // footprint thus also have 0.2 to travel, and those in a pit 2 deep have 2.2.
        for (auto& p : end) p.y -= 0.2f;
        current = start;
        for (std::size_t i = 0; i < start.size(); ++i) full.push_back(glm::distance(start[i], end[i]));
        remaining = full;
        progress.assign(start.size(), 0.0f);
        // Halves the coordinates, so that undug ground uses x from 0 to 0.5 and the rest is free
        // for dug vertices.
        for (auto t : s.GetUV(0)) uv.push_back(t * 0.5f);
        neighbours.resize(start.size());
        // Lists the vertices that share a triangle with v, each once, in the order the triangles
        // name them. That order matters, because the smoothing sums floats in it.
        for (std::uint32_t v = 0; v < start.size(); ++v) {
            for (std::size_t t = 0; t < tris.size(); t += 3) {
                if (tris[t] != v && tris[t + 1] != v && tris[t + 2] != v) continue;
                for (int k = 0; k < 3; ++k) {
                    const auto n = tris[t + k];
                    if (n != v && std::find(neighbours[v].begin(), neighbours[v].end(), n) == neighbours[v].end()) neighbours[v].push_back(n);
                }
            }
        }
    }
    // Derives progress and position from the remaining distance alone, so the three cannot drift
    // apart. With 2.2 to travel and 1.1 left, progress is 0.5 and the vertex is halfway.
    void Update(std::uint32_t i, float d) {
        remaining[i] = d;
        // A vertex with no distance to travel counts as done, which avoids dividing zero by zero.
        const float t = full[i] != 0.0f ? std::clamp(d / full[i], 0.0f, 1.0f) : 0.0f;
        progress[i] = 1.0f - t;
        current[i] = start[i] + (end[i] - start[i]) * std::clamp(1.0f - t, 0.0f, 1.0f);
    }
    // Three passes in a fixed order: dig under the stamp, smooth the whole mesh, then set the
    // texture coordinates. Each reads what the one before it wrote.
    void Stamp(glm::vec3 p, float radius, float force) {
        for (std::uint32_t i = 0; i < current.size(); ++i) {
            const glm::vec3 w(toWorld * glm::vec4(current[i], 1.0f));
            // The region is a square of side radius, not twice that: a radius of 1 reaches 0.5
            // along each world axis. Height is ignored.
            if (std::abs(w.x - p.x) > radius / 2 || std::abs(w.z - p.z) > radius / 2) continue;
            const glm::vec3 n = glm::normalize(p - camera);
            // Projects the vertex onto the plane through the stamp that faces the camera, so
            // offsets along the line of sight do not add to its distance.
            const glm::vec3 off = (w - glm::dot(w - p, n) * n) - p;
            // The curve is read at 1 in the centre and at 0 a full radius away; half a radius away
            // it is read at 0.5.
            const float weight = falloff.Evaluate(std::clamp(1.0f - std::sqrt(glm::dot(off, off)) / radius, 0.0f, 1.0f));
            // Weightless vertices are skipped, because zero times an infinite force is NaN. With a
            // positive weight, infinite force gives minus infinity, which the clamp turns into 0,
            // the end of the way.
            if (weight > 0.0f) Update(i, std::clamp(remaining[i] - weight * force, 0.0f, full[i]));
        }
        // Works in place, so later vertices see the changes of earlier ones and index order is
        // part of the result. It only ever digs deeper: with 2.2 to travel the limit is 0.55, so a
        // vertex with 2.2 left and an average of 1.5 around it drops to 1.5.
        for (std::uint32_t v = 0; v < current.size(); ++v) {
            float sum = 0.0f;
            for (auto n : neighbours[v]) sum += remaining[n];
            const float avg = sum / float(neighbours[v].size());
            if (remaining[v] - avg > full[v] * threshold) Update(v, avg);
        }
        for (std::uint32_t v = 0; v < current.size(); ++v) {
            if (!(progress[v] > 0.0f)) continue;
            // Dug vertices use the upper half of the range: progress 0.5 gives 0.75, and 1 gives
            // 1.
            uv[v].x = 0.5f + 0.5f * progress[v];
            for (auto n : neighbours[v])
                if (progress[n] <= 0.0f) uv[n].x = 0.5f;
        }
    }
    // The plain mean over all vertices, added in index order so that it can be compared exactly.
    float Progress() const {
        float s = 0.0f;
        for (float p : progress) s += p;
        return s / float(progress.size());
    }
};

// Stricter than comparing with ==, since 0 and -0 count as different. It suits only element types
// without padding, such as the floats and vectors used here.
template <class T>
bool BitEqual(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

class ShapeMorpherTest : public TestSupport::RuntimeFixture {
protected:
    ShapeMorpher* MakeMorpher(std::unique_ptr<Engine::Mesh> start, std::unique_ptr<Engine::Mesh> end, Engine::Curve curve = Engine::Curve::Linear(0, 0, 1, 1)) {
        Engine::SceneObject* cam = Engine::SceneObject::Create("Main Camera");
        cam->SetTag(Engine::Camera::kMainCameraTag);
        cam->AddComponent<Engine::Camera>();
        // The same position is given to Reference in the comparing test; the falloff depends on
        // it, so change both together.
        cam->GetTransform()->SetPosition({1.0f, 12.0f, 9.0f});
        root = Engine::SceneObject::Create("Pool");
        // Off the origin, so that mixing up mesh space and world space changes the results.
        root->GetTransform()->SetPosition({0.5f, 0.0f, -0.25f});
        root->SetActive(false);
        Engine::SceneObject* ground = Engine::SceneObject::Create("Ground", root);
        Engine::SceneObject* pit = Engine::SceneObject::Create("Pit", root);
        startFilter = ground->AddComponent<Engine::MeshFilter>();
        startFilter->SetMesh(std::move(start));
        auto* endFilter = pit->AddComponent<Engine::MeshFilter>();
        endFilter->SetMesh(std::move(end));
        auto* morpher = root->AddComponent<ShapeMorpher>();
        morpher->StartMesh = startFilter;
        morpher->EndMesh = endFilter;
        // Two layers are set, and the ground ends up on the higher one, 9.
        morpher->LayerMask = (1 << 3) | (1 << 9);
        morpher->FallOffCurve = std::move(curve);
        root->SetActive(true);
        return morpher;
    }
    Engine::SceneObject* root = nullptr;
    Engine::MeshFilter* startFilter = nullptr;
};

TEST_F(ShapeMorpherTest, StampsEqualThePlainFullPasses) {
    auto start = Grid(33, 3.0f, 0.0f, 0.0f), end = Grid(33, 3.0f, 2.0f, 2.0f);
    // A curve that is 0 near the rim of the stamp, so some vertices in the square stay put.
    const Engine::Curve curve = Engine::Curve::EaseInOut(0.2f, 0.0f, 1.0f, 1.0f);
    // Copies the meshes before they are moved away. The identity matrix is only a placeholder
    // until the ground object exists and its own matrix can replace it.
    Reference ref(*start, *end, curve, glm::mat4(1.0f), glm::vec3(1.0f, 12.0f, 9.0f));
    ShapeMorpher* morpher = MakeMorpher(std::move(start), std::move(end), curve);
    ASSERT_TRUE(morpher->CanMorph());
    ref.toWorld = startFilter->GetTransform()->GetLocalToWorldMatrix();
    EXPECT_EQ(startFilter->GetSceneObject()->GetLayer(), 9);

    // A fixed seed repeats the same stamps on each run, so a failure can be reproduced.
    Engine::Random rng(7);
    for (int s = 0; s < 60; ++s) {
        const glm::vec3 p(rng.Range(-3.0f, 3.0f), 0.0f, rng.Range(-3.0f, 3.0f));
        const float radius = rng.Range(0.3f, 1.6f);
        // One stamp uses infinite force, so this extreme is compared on a partly dug mesh too.
        const float force = s == 40 ? std::numeric_limits<float>::infinity() : rng.Range(0.05f, 0.6f);
        morpher->MorphAtPositionSqr(p, radius, force);
        ref.Stamp(p, radius, force);
        // Stops at the first stamp that differs, since every later one would inherit the
        // difference.
        ASSERT_TRUE(BitEqual(morpher->GetMorphHelper().Vertices(), ref.current)) << "stamp " << s;
    }
    const Engine::Mesh* mesh = startFilter->GetMesh();
    EXPECT_TRUE(BitEqual(mesh->GetVertices(), ref.current));
    EXPECT_TRUE(BitEqual(mesh->GetUV(0), ref.uv));
    EXPECT_EQ(morpher->GetProgress(), ref.Progress());
    // Guards against an empty success in which neither side dug much of anything.
    EXPECT_GT(ref.Progress(), 0.05f);

    // Normals and collider boxes as if recomputed from scratch.
    Engine::Mesh full("Full");
    full.SetData(ref.current, ref.tris);
    full.RecalculateNormals();
    EXPECT_TRUE(BitEqual(mesh->GetNormals(), full.GetNormals()));
    Engine::MeshBvh bvh;
    // Built on the start shape and then refitted, because the collider's tree was laid out before
    // any digging. Building on the current shape could arrange the nodes differently.
    bvh.Build(ref.start, ref.tris);
    bvh.Refit(ref.current);
    const auto& nodes = morpher->Collider()->GetBvh().GetNodes();
    ASSERT_EQ(nodes.size(), bvh.GetNodes().size());
    EXPECT_EQ(std::memcmp(nodes.data(), bvh.GetNodes().data(), nodes.size() * sizeof(nodes[0])), 0);
    // The collider must have taken the changes by partial refits, with its tree built just once.
    EXPECT_GT(morpher->Collider()->GetPartialRefitCount(), 0);
    EXPECT_EQ(morpher->Collider()->GetBuildCount(), 1);
}

TEST_F(ShapeMorpherTest, InfiniteForceMovesWeightedVerticesToTheirEndAndNeverMakesNaN) {
    // The curve is 0 in the outer half of the stamp: those vertices must not move.
    ShapeMorpher* morpher = MakeMorpher(Grid(9, 2.0f, 0.0f, 0.0f), Grid(9, 2.0f, 1.0f, 5.0f),
                                        Engine::Curve::Linear(0.5f, 0.0f, 1.0f, 1.0f));
    morpher->LinearSmoothThreshold = 2.0f;  // no smoothing: only the falloff decides
    const glm::vec3 centre = startFilter->GetTransform()->GetPosition();
    morpher->MorphAtPositionSqr(centre, 2.0f, std::numeric_limits<float>::infinity());
    const auto& h = morpher->GetMorphHelper();
    int moved = 0;
    for (std::uint32_t i = 0; i < h.GetVertexCount(); ++i) {
        ASSERT_FALSE(std::isnan(h.Vertices()[i].y)) << i;
        ASSERT_FALSE(std::isnan(h.RemainingDistances()[i])) << i;
        // Infinite force leaves nothing in between: a vertex is either exactly at its end or
        // exactly at its start.
        if (h.GetVertexProgress(i) == 1.0f) {
            ++moved;
            EXPECT_EQ(h.Vertices()[i], h.EndVertices()[i]);
        } else {
            EXPECT_EQ(h.Vertices()[i], h.StartVertices()[i]);
        }
    }
    // Some but not all vertices must have moved, which shows that both branches above were taken.
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, static_cast<int>(h.GetVertexCount()));
}

TEST_F(ShapeMorpherTest, FinishDigsEverythingAndMovesEveryCoordinateToTheDugEnd) {
    ShapeMorpher* morpher = MakeMorpher(Grid(9, 2.0f, 0.0f, 0.0f), Grid(9, 2.0f, 1.0f, 1.0f));
    morpher->Finish();
    EXPECT_EQ(morpher->GetProgress(), 1.0f);
    for (const glm::vec2& uv : startFilter->GetMesh()->GetUV(0)) EXPECT_EQ(uv.x, 1.0f);
    // The collider sees the finished pit.
    EXPECT_EQ(morpher->Collider()->GetWorldBounds().GetMin().y, -1.2f);
}

TEST_F(ShapeMorpherTest, UnmorphablePitsReportTheFieldAndReadAsFinished) {
    struct Case {
        const char* name;
        std::unique_ptr<Engine::Mesh> start, end;
        Engine::Curve curve;
        const char* field;
    };
    // Its coordinates are removed up front, while its vertex count still matches the end mesh, so
    // only that fault is reported.
    auto noUV = Grid(5, 1.0f, 0.0f, 0.0f);
    noUV->SetUV(0, {});
    Case cases[] = {
        {"counts", Grid(5, 1.0f, 0.0f, 0.0f), Grid(6, 1.0f, 1.0f, 1.0f), Engine::Curve::Linear(0, 0, 1, 1),
         "ShapeMorpher EndMesh: vertex count differs from StartMesh; the pit cannot be morphed."},
        {"uv", std::move(noUV), Grid(5, 1.0f, 1.0f, 1.0f), Engine::Curve::Linear(0, 0, 1, 1),
         "ShapeMorpher StartMesh: the mesh has no texture coordinates; the pit cannot be morphed."},
        {"curve", Grid(5, 1.0f, 0.0f, 0.0f), Grid(5, 1.0f, 1.0f, 1.0f), Engine::Curve(),
         "ShapeMorpher FallOffCurve: the curve is empty; the pit cannot be morphed."},
    };
    for (Case& c : cases) {
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // check.
        TestSupport::LogCapture log;
        ShapeMorpher* morpher = MakeMorpher(std::move(c.start), std::move(c.end), c.curve);
        EXPECT_FALSE(morpher->CanMorph()) << c.name;
        // A pit that cannot be morphed reads as fully dug.
        EXPECT_EQ(morpher->GetProgress(), 1.0f) << c.name;
        EXPECT_TRUE(log.Contains(c.field)) << c.name;
        morpher->MorphAtPositionSqr({0, 0, 0}, 1.0f, 1.0f);  // must not crash
    }
}

TEST_F(ShapeMorpherTest, LayerIsTheHighestBitOfTheMask) {
    ShapeMorpher* morpher = MakeMorpher(Grid(3, 1.0f, 0.0f, 0.0f), Grid(3, 1.0f, 1.0f, 1.0f));
    // The highest set bit wins: 0b1010 has bits 1 and 3 and gives 3. Zero and negative masks give
    // -1, so bit 30 is the highest that can be chosen.
    const std::pair<std::int32_t, int> cases[] = {{0, -1}, {-5, -1}, {1, 0}, {0b1010, 3}, {1 << 30, 30}};
    for (auto [mask, layer] : cases) {
        // Changed after activation, so the method has to read the field on every call.
        morpher->LayerMask = mask;
        EXPECT_EQ(morpher->GetLayerFromLayerMask(), layer) << mask;
    }
}

}  // namespace
