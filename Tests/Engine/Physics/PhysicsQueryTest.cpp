/*
 * Exercises the physics world's raycasts, sphere casts and overlaps, along with closest points and
 * the triangle tree behind mesh colliders. Each test places colliders with small round numbers, so
 * the expected distances follow from simple geometry. Queries see changes made since the previous
 * one, such as a disabled collider or an edited mesh, without any explicit update step. The mesh
 * tests also count builds and refits, which pins down when the tree is made anew and when it only
 * takes new vertex positions.
 */
#include <gtest/gtest.h>

#include <random>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Mesh/MeshBuilder.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/SphereCollider.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

class PhysicsQueries : public TestSupport::RuntimeFixture {
protected:
    PhysicsWorld& World() { return runtime->GetService<PhysicsWorld>(); }
    // The position is set before the collider is added and the radius after it, so queries have to
    // pick up a radius changed on a live collider. The scene object owns the returned pointer.
    SphereCollider* SphereAt(glm::vec3 p, int layer = 0, float radius = 0.5f) {
        SceneObject* o = SceneObject::Create("Sphere");
        o->SetLayer(layer);
        o->GetTransform()->SetPosition(p);
        auto* s = o->AddComponent<SphereCollider>();
        s->radius = radius;
        return s;
    }
};

TEST_F(PhysicsQueries, MasksSelectLayersAndTriggersFollowTheQuery) {
    SphereCollider* near = SphereAt({0, 0, 2}, 3);
    SphereCollider* far = SphereAt({0, 0, 6}, 5);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast(ray, hit));
    EXPECT_EQ(hit.GetCollider(), near);
    // With only layer 5 in the mask, the nearer sphere on layer 3 is passed over rather than
    // blocking the ray.
    ASSERT_TRUE(World().Raycast(ray, hit, PhysicsWorld::kInfinity, LayerMask::Of({5})));
    EXPECT_EQ(hit.GetCollider(), far);
    EXPECT_FALSE(World().Raycast(ray, hit, PhysicsWorld::kInfinity, LayerMask::Of({0, 1, 2})));

    near->SetTrigger(true);
    ASSERT_TRUE(World().Raycast(ray, hit));
    EXPECT_EQ(hit.GetCollider(), near);
    ASSERT_TRUE(World().Raycast(ray, hit, PhysicsWorld::kInfinity, {}, TriggerQuery::Ignore));
    EXPECT_EQ(hit.GetCollider(), far);
    // Changes the default for queries that don't say how to treat triggers. Until here the default
    // counted them as hits; the last query shows that an explicit Collide still overrides the
    // setting.
    World().SetQueriesHitTriggers(false);
    ASSERT_TRUE(World().Raycast(ray, hit));
    EXPECT_EQ(hit.GetCollider(), far);
    ASSERT_TRUE(World().Raycast(ray, hit, PhysicsWorld::kInfinity, {}, TriggerQuery::Collide));
    EXPECT_EQ(hit.GetCollider(), near);
}

TEST_F(PhysicsQueries, DisabledAndDestroyedCollidersLeaveTheWorld) {
    SphereCollider* s = SphereAt({0, 0, 2});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    s->SetEnabled(false);
    EXPECT_FALSE(World().Raycast(ray, hit));
    s->SetEnabled(true);
    EXPECT_TRUE(World().Raycast(ray, hit));
    s->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(World().Raycast(ray, hit));
    // Made active again first, so the miss that follows can only come from the destruction. The
    // pointer s must not be used after that.
    s->GetSceneObject()->SetActive(true);
    DestroyNow(s->GetSceneObject());
    EXPECT_FALSE(World().Raycast(ray, hit));
    EXPECT_TRUE(World().GetColliders().empty());
}

TEST_F(PhysicsQueries, AllHitsComeNearestFirstOncePerCollider) {
    // Created before the nearer sphere, so results listed in order of creation would fail the
    // order checks below.
    SphereCollider* c = SphereAt({0, 0, 9});
    SphereCollider* a = SphereAt({0, 0, 3});
    auto* grid = SceneObject::Create("Ground");
    grid->GetTransform()->SetPosition({0, 0, 6});
    // Turns the flat grid upright, so that the ray along Z meets its surface head on at z = 6.
    grid->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    grid->AddComponent<MeshFilter>()->SetMesh(MeshBuilder::Grid(8, 8, {4, 4}));
    auto* b = grid->AddComponent<MeshCollider>();
    SphereAt({3, 0, 5});  // off the ray
    const auto hits = World().RaycastAll(Ray({0.1f, 0.1f, 0}, {0, 0, 1}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].GetCollider(), a);
    EXPECT_EQ(hits[1].GetCollider(), b);
    EXPECT_EQ(hits[2].GetCollider(), c);
    EXPECT_NEAR(hits[1].distance, 6.0f, 1e-4f);
    // A limit of 5 keeps the sphere entered at about 2.52 and drops the grid at 6 and the sphere
    // beyond it.
    EXPECT_EQ(World().RaycastAll(Ray({0.1f, 0.1f, 0}, {0, 0, 1}), 5.0f).size(), 1u);
}

// When hit is false the test reads neither distance, point nor normal, so a miss can leave them
// zero.
struct GrazeCase {
    const char* name;
    float x;
    bool hit;
    float distance;
    glm::vec3 point, normal;
};
void PrintTo(const GrazeCase& c, std::ostream* os) { *os << c.name; }

class SphereCastGrazing : public PhysicsQueries, public ::testing::WithParamInterface<GrazeCase> {};

// A sphere of radius 0.5 moving along +Z past the edge x = 1, z = -1 of a 2-unit box.
TEST_P(SphereCastGrazing, TouchesTheEdgeWhereTheGeometrySays) {
    const GrazeCase& c = GetParam();
    // The same cube is tried as a box collider and as a mesh, and both must give the same
    // distance, contact point and normal.
    for (int kind = 0; kind < 2; ++kind) {
        SceneObject* o = SceneObject::Create("Box");
        if (kind == 0) {
            o->AddComponent<BoxCollider>()->size = {2, 2, 2};
        } else {
            o->AddComponent<MeshFilter>()->SetMesh(MeshBuilder::Box({2, 2, 2}));
            o->AddComponent<MeshCollider>();
        }
        RaycastHit hit;
        const bool got = World().SphereCast(Ray({c.x, 0.2f, -5}, {0, 0, 1}), 0.5f, hit);
        SCOPED_TRACE(kind == 0 ? "box collider" : "mesh collider");
        ASSERT_EQ(got, c.hit);
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            EXPECT_NEAR(glm::length(hit.point - c.point), 0.0f, 1e-3f);
            EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-3f);
        }
        // Removes this cube before the next kind is made, otherwise the second cast could hit the
        // first collider.
        DestroyNow(o);
    }
}

const GrazeCase kGrazeCases[] = {
    {"FaceOn", 0.5f, true, 3.5f, {0.5f, 0.2f, -1}, {0, 0, -1}},
    {"EdgeGraze", 1.3f, true, 3.6f, {1, 0.2f, -1}, {0.6f, 0, -0.8f}},
    {"JustMisses", 1.51f, false, 0, {}, {}},
};
// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Physics, SphereCastGrazing, ::testing::ValuesIn(kGrazeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, SphereCastAgainstSphereAndCapsule) {
    SphereAt({0, 0, 5}, 0, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(World().SphereCast(Ray({0, 0, 0}, {0, 0, 1}), 0.5f, hit));
    // The centres are 1.0 + 0.5 = 1.5 apart at contact, so the cast stops at 5 - 1.5 = 3.5 and
    // touches the surface at z = 4.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-4f);
    // Starting inside is not a hit.
    EXPECT_FALSE(World().SphereCast(Ray({0, 0, 4.8f}, {0, 0, 1}), 0.5f, hit));
    auto* cap = SceneObject::Create("Cap")->AddComponent<CapsuleCollider>();
    cap->GetTransform()->SetPosition({0, 0, 2});
    cap->direction = 0;  // along X
    // The capsule lies along X from -1 to 1: a cast at x = 1.3 passes its cap.
    EXPECT_TRUE(World().SphereCastAll(Ray({1.3f, 0, 0}, {0, 0, 1}), 0.25f).empty());
    const auto through = World().SphereCastAll(Ray({0.5f, 0, 0}, {0, 0, 1}), 0.25f);
    ASSERT_EQ(through.size(), 2u);
    EXPECT_EQ(through[0].GetCollider(), cap);
    // Contact comes at the capsule's radius plus the cast's, 0.5 + 0.25, before the axis at z = 2.
    EXPECT_NEAR(through[0].distance, 2.0f - 0.75f, 1e-4f);
}

struct ClosestCase {
    const char* name;
    int kind;  // 0 sphere, 1 box, 2 capsule, 3 mesh quad
    glm::vec3 query, expected;
};
void PrintTo(const ClosestCase& c, std::ostream* os) { *os << c.name; }

class ClosestPoint : public PhysicsQueries, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPoint, OfEachKind) {
    const ClosestCase& c = GetParam();
    SceneObject* o = SceneObject::Create("O");
    // Shifted off the origin so that a result left in local space would be off by one in x.
    // Queries and expected points are both in world space.
    o->GetTransform()->SetPosition({1, 0, 0});
    Collider* col = nullptr;
    if (c.kind == 0) col = o->AddComponent<SphereCollider>();
    if (c.kind == 1) col = o->AddComponent<BoxCollider>();
    if (c.kind == 2) col = o->AddComponent<CapsuleCollider>();
    if (c.kind == 3) {
        o->AddComponent<MeshFilter>()->SetMesh(MeshBuilder::Quad());
        col = o->AddComponent<MeshCollider>();
    }
    const glm::vec3 p = col->ClosestPoint(c.query);
    EXPECT_NEAR(glm::length(p - c.expected), 0.0f, 1e-4f) << p.x << "," << p.y << "," << p.z;
}

// Sizes are the components' defaults. The sphere's radius of 0.5 puts its surface at x = 1 + 0.5,
// the capsule's top is at y = 1, and the quad spans x from 0.5 to 1.5 at z = 0. A query inside a
// solid shape comes back unchanged.
const ClosestCase kClosestCases[] = {
    {"SphereOutside", 0, {4, 0, 0}, {1.5f, 0, 0}},
    {"SphereInsideIsItself", 0, {1.1f, 0.1f, 0}, {1.1f, 0.1f, 0}},
    {"BoxCorner", 1, {3, 3, -3}, {1.5f, 0.5f, -0.5f}},
    {"CapsuleAboveCap", 2, {1, 5, 0}, {1, 1, 0}},
    {"CapsuleSide", 2, {3, 0.2f, 0}, {1.5f, 0.2f, 0}},
    {"MeshFacePoint", 3, {1.2f, 0.1f, 3}, {1.2f, 0.1f, 0}},
    {"MeshEdgePoint", 3, {3, 0.2f, -1}, {1.5f, 0.2f, 0}},
};
INSTANTIATE_TEST_SUITE_P(Physics, ClosestPoint, ::testing::ValuesIn(kClosestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, OverlapSphereAndBox) {
    SphereCollider* s = SphereAt({0, 0, 0});
    auto* box = SceneObject::Create("Box")->AddComponent<BoxCollider>();
    box->GetTransform()->SetPosition({3, 0, 0});
    // Reaches from x = 0.4 to 2.0: into the sphere, which ends at 0.5, but short of the box, which
    // starts at 2.5.
    EXPECT_EQ(World().OverlapSphere({1.2f, 0, 0}, 0.8f), (std::vector<Collider*>{s}));
    // Overlaps each collider by only 0.01. Comparing whole vectors also fixes the order, here that
    // of creation.
    EXPECT_EQ(World().OverlapSphere({1.5f, 0, 0}, 1.01f), (std::vector<Collider*>{s, box}));
    EXPECT_TRUE(World().OverlapSphere({1.5f, 1.5f, 0}, 0.5f).empty());
    // A box turned 45 degrees reaches the sphere with its corner but not the other box.
    const glm::quat turn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    // The second argument is half the box's size. Turned, its corner reaches 1.2 - 0.707 = 0.493,
    // inside the sphere's 0.5; unturned, its face stops at 0.7 and misses.
    EXPECT_EQ(World().OverlapBox({1.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, turn), (std::vector<Collider*>{s}));
    EXPECT_TRUE(World().OverlapBox({1.2f, 0, 0}, {0.5f, 0.5f, 0.5f}).empty());
}

// Brute force over every triangle, for checking the BVH.
bool BruteRay(const MeshBvh& bvh, int triangles, const glm::vec3& o, const glm::vec3& d, float& best, int& tri) {
    best = PhysicsWorld::kInfinity, tri = -1;
    for (int i = 0; i < triangles; ++i) {
        float t, u, v;
        if (bvh.GetTriangle(i).Intersect(o, d, t, u, v) && t < best) best = t, tri = i;
    }
    return tri >= 0;
}

TEST_F(PhysicsQueries, BvhAgreesWithBruteForceBeforeAndAfterRefit) {
    auto* o = SceneObject::Create("Terrain");
    auto* filter = o->AddComponent<MeshFilter>();
    filter->SetMesh(MeshBuilder::Grid(16, 16, {8, 8}));
    auto* collider = o->AddComponent<MeshCollider>();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-5.0f, 5.0f);
    // The first pass tests the flat grid as built, the second the same triangles after their
    // vertices have moved.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            // Bumpy terrain: same triangles, moved vertices.
            auto v = filter->GetMesh()->GetVertices();
            for (auto& p : v) p.y = std::sin(p.x * 1.3f) * std::cos(p.z * 0.7f) * 2.0f;
            filter->GetMesh()->SetVertices(v);
        }
        // Fetched anew in each pass, after any edit, so the brute force and the collider work from
        // the same vertices. The object keeps its default transform, so world rays can be used on
        // the tree directly.
        const MeshBvh& bvh = collider->GetBvh();
        const int count = static_cast<int>(filter->GetMesh()->GetTriangleCount());
        for (int i = 0; i < 300; ++i) {
            // Origins spread to 5 on each side and rays slant, so some miss the terrain and both
            // outcomes are compared. The start height of 6 is above the highest bump, which is at
            // most 2.
            const glm::vec3 origin(u(rng), 6.0f, u(rng));
            const glm::vec3 dir = glm::normalize(glm::vec3(u(rng) * 0.3f, -1.0f, u(rng) * 0.3f));
            float bt;
            int btri;
            const bool want = BruteRay(bvh, count, origin, dir, bt, btri);
            RaycastHit hit;
            const bool got = collider->Raycast(Ray(origin, dir), PhysicsWorld::kInfinity, hit);
            ASSERT_EQ(got, want) << "ray " << i << " pass " << pass;
            if (got) {
                EXPECT_NEAR(hit.distance, bt, 1e-4f);
            }
        }
    }
    // However many rays were cast, the tree is built once and refitted once, for the single vertex
    // edit.
    EXPECT_EQ(collider->GetBuildCount(), 1);
    EXPECT_EQ(collider->GetRefitCount(), 1);
}

TEST_F(PhysicsQueries, MeshColliderFollowsItsMesh) {
    auto* o = SceneObject::Create("Ground");
    auto* filter = o->AddComponent<MeshFilter>();
    filter->SetMesh(MeshBuilder::Grid(4, 4, {4, 4}));
    auto* collider = o->AddComponent<MeshCollider>();
    // Made with its object, and given the same mesh again, it builds nothing until asked.
    collider->SetSharedMesh(filter->GetMesh());
    EXPECT_EQ(collider->GetBuildCount(), 0);
    const Ray down({0.3f, 10, 0.3f}, {0, -1, 0});
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast(down, hit));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    EXPECT_EQ(collider->GetBuildCount(), 1);

    // Edited in place: the next query sees the raised surface (a refit).
    Mesh* mesh = filter->GetMesh();
    auto v = mesh->GetVertices();
    for (auto& p : v) p.y += 2.0f;
    mesh->SetVertices(v);
    ASSERT_TRUE(World().Raycast(down, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    EXPECT_EQ(collider->GetRefitCount(), 1);

    // New triangles: rebuilt.
    mesh->SetData({{-5, 1, -5}, {-5, 1, 5}, {5, 1, 5}}, {0, 1, 2}, {{0, 0}, {0, 1}, {1, 1}});
    ASSERT_TRUE(World().Raycast(Ray({-1, 10, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_EQ(collider->GetBuildCount(), 2);
    EXPECT_FALSE(World().Raycast(Ray({1, 10, -1}, {0, -1, 0}), hit));  // outside the new triangle

    // Reassigning another mesh with the same triangles refits instead of rebuilding.
    auto other = mesh->Clone();
    auto ov = other->GetVertices();
    for (auto& p : ov) p.y = 4.0f;
    other->SetVertices(ov);
    // The collider gets a bare pointer, and the clone stays owned by other. Its triangle list
    // matches the last one, so only the refit count rises, and the surface at y = 4 is 10 - 4 = 6
    // away.
    collider->SetSharedMesh(other.get());
    ASSERT_TRUE(World().Raycast(Ray({-1, 10, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);
    EXPECT_EQ(collider->GetBuildCount(), 2);
    EXPECT_EQ(collider->GetRefitCount(), 2);

    // The mesh going away leaves a collider that hits nothing.
    other.reset();
    // The mesh filter still holds its own mesh under this ray, so the miss also shows that the
    // collider doesn't fall back to it.
    EXPECT_FALSE(World().Raycast(Ray({-1, 10, 0}, {0, -1, 0}), hit));
}

}  // namespace
