/*
 * Fires one ray per table row at a freshly built scene and checks the reported hit against figures
 * worked out by hand. Each row carries a scene builder, which runs inside the test body once the
 * fixture's runtime exists, so no scene object is made while the table itself is initialised. The
 * test then asks the physics service for the hit and compares distance, point, normal, triangle
 * and texture coordinate. Rows that expect a miss stop after the yes-or-no answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <glm/gtc/quaternion.hpp>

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

constexpr float kEps = 1e-4f;

void ExpectHitNear(glm::vec3 a, glm::vec3 b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The mesh has to be in the filter before the collider is added, because the collider takes it
// from there. Ownership of the mesh moves to the filter.
SceneObject* MeshObject(std::unique_ptr<Mesh> mesh, glm::vec3 position) {
    SceneObject* o = SceneObject::Create("Mesh");
    o->GetTransform()->SetPosition(position);
    auto* filter = o->AddComponent<MeshFilter>();
    filter->SetMesh(std::move(mesh));
    o->AddComponent<MeshCollider>();  // picks up the filter's mesh
    return o;
}

struct RayCase {
    const char* name;
    std::function<void()> build;
    Ray ray;
    float maxDistance;
    bool hit;
    // Measured in world units along a unit direction. This and the fields below are compared only
    // when a hit is expected, so misses leave them at zero.
    float distance;
    glm::vec3 normal;
    // Expected to be -1 for spheres, boxes and capsules, which have no triangles.
    int triangle;
    glm::vec2 uv;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RayAgainstColliders : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayAgainstColliders, ReportsTheHit) {
    const RayCase& c = GetParam();
    c.build();
    RaycastHit hit;
    const bool got = runtime->GetService<PhysicsWorld>().Raycast(c.ray, hit, c.maxDistance);
    ASSERT_EQ(got, c.hit);
    if (!got) return;
    EXPECT_NEAR(hit.distance, c.distance, kEps);
    // The expected point is derived from the expected distance, so a row needs no separate point.
    ExpectHitNear(hit.point, c.ray.GetPoint(c.distance));
    ExpectHitNear(hit.normal, c.normal);
    EXPECT_EQ(hit.triangleIndex, c.triangle);
    EXPECT_NEAR(hit.textureCoord.x, c.uv.x, kEps);
    EXPECT_NEAR(hit.textureCoord.y, c.uv.y, kEps);
    ASSERT_NE(hit.GetCollider(), nullptr);
}

// The default radius is 0.5, so the near side sits at z = 4.5: a limit of 4 falls short of it, and
// a ray at x = 0.6 passes beside it.
void Sphere() {
    auto* s = SceneObject::Create("S")->AddComponent<SphereCollider>();
    s->GetTransform()->SetPosition({0, 0, 5});
}
void ScaledSphere() {
    auto* s = SceneObject::Create("S")->AddComponent<SphereCollider>();
    s->GetTransform()->SetPosition({0, 0, 5});
    // The radius becomes 2, so a ray falling from y = 10 travels 8.
    s->GetTransform()->SetLocalScale({1, 4, 2});  // radius 0.5 x largest axis 4
}
void Box() {
    auto* b = SceneObject::Create("B")->AddComponent<BoxCollider>();
    b->size = {2, 2, 2};
    b->GetTransform()->SetPosition({0, 0, 5});
}
// Seen from above the box is a diamond, |x| + |z - 5| <= sqrt(2). At x = -0.3 its front is at z =
// 5 - (sqrt(2) - 0.3), about 3.89.
void RotatedBox() {
    auto* b = SceneObject::Create("B")->AddComponent<BoxCollider>();
    b->size = {2, 2, 2};
    b->GetTransform()->SetPosition({0, 0, 5});
    b->GetTransform()->SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
}
void Capsule() {
    auto* c = SceneObject::Create("C")->AddComponent<CapsuleCollider>();
    c->radius = 0.5f;
    // The height includes both caps: the top is at y = 1.5 and the straight side ends at y = 1, so
    // a ray at y = 0.9 still meets the side.
    c->height = 3.0f;
    c->GetTransform()->SetPosition({0, 0, 5});
}
void TexturedQuad() { MeshObject(MeshBuilder::Quad(), {0, 0, 5}); }
void GridMesh() { MeshObject(MeshBuilder::Grid(4, 4, {4, 4}), {0, 0, 0}); }
// The transform changes after the collider is attached, so the query has to use the current scale
// and rotation. For the hit at (10.6, 1, 1.1) the offset (0.6, 1.1) becomes local x = -1.1 / 2 =
// -0.55 and local z = 0.6 / 0.5 = 1.2, which is cell 3 * 4 + 1 = 13, second triangle 27.
void ScaledRotatedGrid() {
    SceneObject* o = MeshObject(MeshBuilder::Grid(4, 4, {4, 4}), {10, 1, 0});
    o->GetTransform()->SetLocalScale({2, 1, 0.5f});
    o->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
}

const float kInf = PhysicsWorld::kInfinity;
const glm::vec3 kS = glm::normalize(glm::vec3(-1, 0, -1));  // rotated box face normal

// Texture coordinates on the grid are (x + 2) / 4 and (z + 2) / 4: (-0.8, 0.7) gives (0.3, 0.675).
// The slanted ray has direction (0, -4, 3) of length 5 and expects distance 5, so distances follow
// the normalised direction. The capsule miss is offset 0.45 on both axes, 0.64 from the axis:
// outside the 0.5 radius yet inside the bounding box.
const RayCase kRayCases[] = {
    {"SphereFront", Sphere, Ray({0, 0, 0}, {0, 0, 1}), kInf, true, 4.5f, {0, 0, -1}, -1, {0, 0}},
    {"SphereMissAside", Sphere, Ray({0.6f, 0, 0}, {0, 0, 1}), kInf, false, 0, {}, -1, {}},
    {"SphereTooShort", Sphere, Ray({0, 0, 0}, {0, 0, 1}), 4.0f, false, 0, {}, -1, {}},
    {"SphereBehind", Sphere, Ray({0, 0, 0}, {0, 0, -1}), kInf, false, 0, {}, -1, {}},
    {"SphereFromInsideMisses", Sphere, Ray({0, 0, 5}, {0, 0, 1}), kInf, false, 0, {}, -1, {}},
    {"SphereScaled", ScaledSphere, Ray({0, 10, 5}, {0, -1, 0}), kInf, true, 8.0f, {0, 1, 0}, -1, {}},
    {"BoxFace", Box, Ray({0.5f, 0.5f, 0}, {0, 0, 1}), kInf, true, 4.0f, {0, 0, -1}, -1, {}},
    {"BoxSide", Box, Ray({5, 0.2f, 5.3f}, {-1, 0, 0}), kInf, true, 4.0f, {1, 0, 0}, -1, {}},
    {"BoxRotatedFace", RotatedBox, Ray({-0.3f, 0, 0}, {0, 0, 1}), kInf, true, 5.0f - std::sqrt(2.0f) + 0.3f, kS, -1, {}},
    {"CapsuleSide", Capsule, Ray({0, 0.9f, 0}, {0, 0, 1}), kInf, true, 4.5f, {0, 0, -1}, -1, {}},
    {"CapsuleTopCap", Capsule, Ray({0, 5, 5}, {0, -1, 0}), kInf, true, 3.5f, {0, 1, 0}, -1, {}},
    {"CapsuleMissBesideCap", Capsule, Ray({0.45f, 5, 5.45f}, {0, -1, 0}), kInf, false, 0, {}, -1, {}},
    // Quad faces -Z; (0.3, 0.1) lies below its diagonal, in the second triangle.
    {"QuadUv", TexturedQuad, Ray({0.3f, 0.1f, 0}, {0, 0, 1}), kInf, true, 5.0f, {0, 0, -1}, 1, {0.8f, 0.6f}},
    {"QuadFromBehindFacesTheRay", TexturedQuad, Ray({0.3f, 0.1f, 10}, {0, 0, -1}), kInf, true, 5.0f, {0, 0, 1}, 1, {0.8f, 0.6f}},
    {"QuadMissOutside", TexturedQuad, Ray({0.6f, 0, 0}, {0, 0, 1}), kInf, false, 0, {}, -1, {}},
    // Grid cell (1, 2) is cell 9; the point sits above its diagonal, in triangle 18.
    {"GridCell", GridMesh, Ray({-0.8f, 10, 0.7f}, {0, -1, 0}), kInf, true, 10.0f, {0, 1, 0}, 18, {0.3f, 0.675f}},
    {"GridOtherHalf", GridMesh, Ray({-0.3f, 10, 0.2f}, {0, -1, 0}), kInf, true, 10.0f, {0, 1, 0}, 19, {0.425f, 0.55f}},
    {"GridSlanted", GridMesh, Ray({0.3f, 4, -2.9f}, {0, -4, 3}), kInf, true, 5.0f, {0, 1, 0}, 21, {0.575f, 0.525f}},
    // Rotated 90 degrees about Y, local x runs along world -z and local z along world x.
    {"GridScaledRotated", ScaledRotatedGrid, Ray({10.6f, 5, 1.1f}, {0, -1, 0}), kInf, true, 4.0f, {0, 1, 0}, 27, {0.3625f, 0.8f}},
};
INSTANTIATE_TEST_SUITE_P(Physics, RayAgainstColliders, ::testing::ValuesIn(kRayCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
