/*
 * Reshapes tile meshes along a rim, taking meshFilters as neighbours in list order. OrientMeshes
 * and MorphMeshPairs work on a tile and the one after it, so the last entry serves just as a
 * target and the list is not closed into a ring. Morphing gives a tile an altered clone of its
 * mesh, while ScaleMeshes writes to the shared mesh itself. Entries without a filter are skipped.
 */
#include "Scripts/EdgeMaking/Authoring/EdgeTileMeshMorpher.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <glm/geometric.hpp>

#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Transform.h"
#include "Scripts/MeshMorphing/RotateMeshVertices.h"

namespace {

using ScaleType = EdgeTileMeshMorpher::MeshScaleType;
[[maybe_unused]] const bool kMorpherEnumNames =
    Engine::EnumNames<ScaleType>::Set({{"Inwards", ScaleType::Inwards}, {"Outwards", ScaleType::Outwards}, {"Both", ScaleType::Both}});

// Degrees from a to b about `axis`, positive by the right-hand rule.
float SignedAngle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& axis) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0.0f || lb <= 0.0f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp.
    const float cosine = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // acos gives 0 to 180 degrees without a side; the direction of the cross product along the
    // axis supplies the sign. About +Y, from +Z to +X is +90 and from +X to +Z is -90.
    return glm::dot(glm::cross(a, b), axis) < 0.0f ? -angle : angle;
}

}  // namespace

ENGINE_CONTENT_TYPE(EdgeTileMeshMorpher) {
    using T = EdgeTileMeshMorpher;
    type.Base<Engine::Component>()
        .Field("meshFilters", &T::meshFilters)
        .Field("meshScaleType", &T::meshScaleType)
        .Field("scaleModifier", &T::scaleModifier);
}

void EdgeTileMeshMorpher::OrientMeshes() {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (std::size_t i = 0; i + 1 < meshFilters.size(); ++i) {
        Engine::MeshFilter* tile = meshFilters[i].Get();
        Engine::MeshFilter* next = meshFilters[i + 1].Get();
        if (tile == nullptr || next == nullptr) continue;
        Engine::Transform* t = tile->GetTransform();
        const glm::vec3 towards = next->GetTransform()->GetPosition() - t->GetPosition();
        // Two tiles at the same position give no direction, and normalizing a zero vector would
        // yield NaN.
        if (glm::length(towards) <= 0.0f) continue;
        const float angle = SignedAngle(glm::normalize(towards), t->Forward(), up);
        RotateMeshVertices::RotateVertices(*t, up * angle);
    }
}

void EdgeTileMeshMorpher::MorphMeshPairs() {
    for (std::size_t i = 0; i + 1 < meshFilters.size(); ++i) {
        Engine::MeshFilter* tile = meshFilters[i].Get();
        Engine::MeshFilter* next = meshFilters[i + 1].Get();
        if (tile == nullptr || next == nullptr || tile->GetSharedMesh() == nullptr || next->GetSharedMesh() == nullptr) continue;
        std::unique_ptr<Engine::Mesh> copy = tile->GetSharedMesh()->Clone();
        const Engine::Transform* own = tile->GetTransform();
        const Engine::Transform* other = next->GetTransform();
        std::vector<glm::vec3> points;
        points.reserve(next->GetSharedMesh()->GetVertices().size());
        // The next tile's vertices go through world space into this tile's local space, so that
        // both meshes can be compared.
        for (const glm::vec3& p : next->GetSharedMesh()->GetVertices()) points.push_back(own->InverseTransformPoint(other->TransformPoint(p)));
        std::vector<glm::vec3> vertices = copy->GetVertices();
        for (glm::vec3& v : vertices) {
            // Only the front half, z above 0, moves; x picks the side, and x = 0 counts as the
            // positive one.
            if (v.z > 0.0f) v = FindClosestPoint(v, points, v.x >= 0.0f ? 1.0f : -1.0f);
        }
        copy->SetVertices(std::move(vertices));
        copy->RecalculateNormals();
        tile->SetMesh(std::move(copy));
    }
}

glm::vec3 EdgeTileMeshMorpher::FindClosestPoint(const glm::vec3& basePoint, const std::vector<glm::vec3>& points, float sign) {
    bool anyCandidate = false;
    // The first pass finds out whether the side and depth conditions can be met at all, and the
    // second applies them only then. For basePoint (1,0,2) and sign 1, (2,0,1) beats the nearer
    // (1,0,3), which is not behind it.
    for (const glm::vec3& p : points) {
        if (p.x * sign > 0.0f && p.z < basePoint.z) {
            anyCandidate = true;
            break;
        }
    }
    glm::vec3 best = basePoint;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const glm::vec3& p : points) {
        if (anyCandidate && !(p.x * sign > 0.0f && p.z < basePoint.z)) continue;
        const float d = glm::distance(p, basePoint);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

// Inwards and Outwards scale opposite halves of each axis. With all three factors at 0.5, (2,1,-1)
// becomes (1,1,-0.5) for Inwards, (2,0.5,-1) for Outwards and (1,0.5,-0.5) for Both.
glm::vec3 EdgeTileMeshMorpher::ScaleVertex(const glm::vec3& v, const glm::vec3& m, MeshScaleType type) {
    glm::vec3 out = v;
    switch (type) {
        case MeshScaleType::Inwards:
            if (v.x > 0.0f) out.x *= m.x;
            if (v.y < 0.0f) out.y *= m.y;
            if (v.z < 0.0f) out.z *= m.z;
            break;
        case MeshScaleType::Outwards:
            if (v.x < 0.0f) out.x *= m.x;
            if (v.y > 0.0f) out.y *= m.y;
            if (v.z > 0.0f) out.z *= m.z;
            break;
        case MeshScaleType::Both:
            out *= m;
            break;
    }
    return out;
}

void EdgeTileMeshMorpher::ScaleMeshes() {
    for (const auto& ref : meshFilters) {
        Engine::MeshFilter* tile = ref.Get();
        if (tile == nullptr || tile->GetSharedMesh() == nullptr) continue;
        // In place on the shown mesh: with no instance of its own this edits the template's
        // mesh, as the authoring tool means to.
        Engine::Mesh* mesh = tile->GetSharedMesh();
        std::vector<glm::vec3> vertices = mesh->GetVertices();
        // Each run multiplies the positions already stored, so two runs of Both at 0.5 leave a
        // quarter.
        for (glm::vec3& v : vertices) v = ScaleVertex(v, scaleModifier, meshScaleType);
        mesh->SetVertices(std::move(vertices));
    }
}
