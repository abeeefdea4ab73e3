/*
 * Digs a mesh towards an end shape, stamp by stamp. MorphAtPositionSqr finds the vertices under a
 * stamp through a grid of buckets and moves them, SmoothCandidates pulls lagging vertices after
 * them, and WriteChanged sends the touched part to the mesh and its collider. LinearSmooth, SetUVs
 * and UpdateMesh do the smoothing, colouring and writing for the whole mesh. Setup has to succeed
 * first, since digging does nothing while `ready` is false. Between calls `changed` and its bits
 * are empty, while nextCandidates carries work over to the next smoothing pass.
 */
#include "Scripts/MeshMorphing/ShapeMorpher.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Render/Camera.h"

ENGINE_CONTENT_TYPE(ShapeMorpher) {
    type.Base<Engine::Component>()
        .Field("StartMesh", &ShapeMorpher::StartMesh)
        .Field("EndMesh", &ShapeMorpher::EndMesh)
        .Field("LinearSmoothThreshold", &ShapeMorpher::LinearSmoothThreshold)
        .Field("LayerMask", &ShapeMorpher::LayerMask)
        .Field("FallOffCurve", &ShapeMorpher::FallOffCurve);
}

namespace {

struct MorphProblem {
    const char* field = nullptr;  // null: the meshes can be morphed
    const char* message = nullptr;
};

// Returns the first problem found, and the order matters: the vertex counts are compared only once
// both meshes are known to exist. CheckContent and Setup share it, so both apply the same
// conditions.
MorphProblem FindMorphProblem(const Engine::Mesh* start, const Engine::Mesh* end, const Engine::Curve& fallOff) {
    if (start == nullptr || start->GetVertexCount() == 0) return {"StartMesh", "no mesh to deform"};
    if (end == nullptr) return {"EndMesh", "no end mesh"};
    if (end->GetVertexCount() != start->GetVertexCount()) return {"EndMesh", "vertex count differs from StartMesh"};
    if (start->GetUV(0).size() != start->GetVertexCount()) return {"StartMesh", "the mesh has no texture coordinates"};
    if (fallOff.Keys().empty()) return {"FallOffCurve", "the curve is empty"};
    return {};
}

// Vertex i is bit i % 64 of word i / 64: vertex 70 is bit 6 of word 1.
void SetBit(std::vector<std::uint64_t>& bits, std::uint32_t i) { bits[i >> 6] |= std::uint64_t{1} << (i & 63); }
bool TestBit(const std::vector<std::uint64_t>& bits, std::uint32_t i) { return (bits[i >> 6] >> (i & 63) & 1u) != 0; }

}  // namespace

void ShapeMorpher::OnCreate() {
    mainCamera = Engine::Camera::GetMain();
    Engine::MeshFilter* start = StartMesh.Get();
    if (start == nullptr) {
        Engine::Log::Error("ShapeMorpher has no StartMesh; the pit cannot be morphed.", this);
        return;
    }
    // The collider gets the object's own mesh instance, so deforming never changes the asset.
    Engine::SceneObject* object = start->GetSceneObject();
    Engine::MeshCollider* collider = object->GetComponent<Engine::MeshCollider>();
    if (collider == nullptr) collider = object->AddComponent<Engine::MeshCollider>();
    collider->SetSharedMesh(start->GetMesh());
    // Stored before Setup runs, because the UpdateMesh at its end refreshes the collider through
    // this reference.
    meshCollider = collider;
    Setup();
}

void ShapeMorpher::CheckContent(Engine::LoadContext& ctx, const std::string& path) const {
    const Engine::MeshFilter* start = StartMesh.Get();
    const Engine::MeshFilter* end = EndMesh.Get();
    const MorphProblem problem = FindMorphProblem(start ? start->GetSharedMesh() : nullptr, end ? end->GetSharedMesh() : nullptr, FallOffCurve);
    if (problem.field != nullptr) ctx.Error(Engine::LoadContext::Join(path, problem.field), problem.message);
    if (LayerMask <= 0) ctx.Error(Engine::LoadContext::Join(path, "LayerMask"), "no layer set (the pit cannot be dug)");
}

// `ready` drops first and rises only when the helpers and arrays match the mesh, so a failed
// set-up leaves the digging calls without effect. A missing layer is logged but does not fail it.
bool ShapeMorpher::Setup() {
    ready = false;
    Engine::MeshFilter* start = StartMesh.Get();
    Engine::MeshFilter* end = EndMesh.Get();
    Engine::Mesh* mesh = start ? start->GetMesh() : nullptr;
    const Engine::Mesh* endMesh = end ? end->GetSharedMesh() : nullptr;
    const MorphProblem problem = FindMorphProblem(mesh, endMesh, FallOffCurve);
    if (problem.field != nullptr) {
        Engine::Log::Error(std::string("ShapeMorpher ") + problem.field + ": " + problem.message + "; the pit cannot be morphed.", this);
        return false;
    }
    if (LayerMask <= 0) Engine::Log::Error("ShapeMorpher LayerMask: no layer set; the pit stays on its layer.", this);
    meshStructureHelper = MeshStructureHelper(*mesh);
    meshMorphHelper = MeshMorphHelper(mesh, start->GetTransform(), endMesh, end->GetTransform());
    meshUVHelper = MeshUVHelper(mesh);
    const int layer = GetLayerFromLayerMask();
    if (layer >= 0) start->GetSceneObject()->SetLayer(layer);

    const std::size_t n = mesh->GetVertexCount();
    // One bit per vertex, rounded up to whole words: 130 vertices take 3.
    const std::size_t words = (n + 63) / 64;
    candidates.assign(words, 0);
    changedBits.assign(words, 0);
    // Set-up values need not be a fixed point of smoothing: the first pass looks at them all.
    nextCandidates.assign(words, ~std::uint64_t{0});
    // Bits past the last vertex would index beyond the arrays. With 130 vertices the last word
    // keeps only bits 0 and 1.
    if (n % 64 != 0) nextCandidates.back() = (std::uint64_t{1} << (n % 64)) - 1;
    visitStamp.assign(n, 0);
    stampCounter = 0;
    // Zero buckets make the first stamp build the grid.
    bucketsX = bucketsZ = 0;
    // Set before UpdateMesh, which returns early without it; that call puts the halved texture
    // coordinates on the mesh.
    ready = true;
    UpdateMesh();
    return true;
}

// Picks the highest set bit: a mask of 10 (binary 1010) has 28 leading zeros and gives layer 3.
// Zero and negative masks give -1, which Setup takes as "keep the layer".
int ShapeMorpher::GetLayerFromLayerMask() const {
    if (LayerMask <= 0) return -1;
    return 31 - std::countl_zero(static_cast<std::uint32_t>(LayerMask));
}

float ShapeMorpher::GetProgress() const {
    // A pit that cannot be morphed must not hold up the phase that waits for it.
    if (!ready) return 1.0f;
    return meshMorphHelper.GetProgress();
}

// Squared distance between the points with depth left out: the part of the offset along the line
// from the camera to `origin` is removed. For an offset of (3, 4, 0) and the normal (0, -1, 0), y
// drops out and the result is 9. That downward normal applies when there is no camera or it sits
// exactly on `origin`.
float ShapeMorpher::GetViewportPlaneSqrDistance(const glm::vec3& origin, const glm::vec3& target) const {
    const Engine::Camera* camera = mainCamera.Get();
    glm::vec3 normal(0.0f, -1.0f, 0.0f);
    if (camera != nullptr) {
        const glm::vec3 d = origin - camera->GetTransform()->GetPosition();
        if (glm::dot(d, d) > 0.0f) normal = glm::normalize(d);
    }
    const glm::vec3 projected = target - glm::dot(target - origin, normal) * normal;
    const glm::vec3 offset = projected - origin;
    return glm::dot(offset, offset);
}

// Builds a world-space xz grid that lists a vertex in every cell the box round its start-to-end
// path overlaps. Digging moves vertices only along those paths, so the grid stays valid until the
// object's matrix changes. The entries of cell c lie in bucketVertices from bucketStart[c] up to,
// but not including, bucketStart[c + 1].
void ShapeMorpher::BuildBuckets() {
    const Engine::MeshFilter* start = StartMesh.Get();
    bucketMatrix = start->GetTransform()->GetLocalToWorldMatrix();
    const auto& a = meshMorphHelper.StartVertices();
    const auto& b = meshMorphHelper.EndVertices();
    const std::size_t n = a.size();
    std::vector<glm::vec4> boxes(n);  // xz min and max of each path
    glm::vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 p(bucketMatrix * glm::vec4(a[i], 1.0f)), q(bucketMatrix * glm::vec4(b[i], 1.0f));
        // Padded so rounding of a point between the ends cannot leave the box.
        const float pad = 1e-4f * (1.0f + std::max(std::abs(p.x) + std::abs(q.x), std::abs(p.z) + std::abs(q.z)));
        boxes[i] = {std::min(p.x, q.x) - pad, std::min(p.z, q.z) - pad, std::max(p.x, q.x) + pad, std::max(p.z, q.z) + pad};
        lo = glm::min(lo, glm::vec2(boxes[i].x, boxes[i].y));
        hi = glm::max(hi, glm::vec2(boxes[i].z, boxes[i].w));
    }
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    // Aims at roughly one vertex per cell on a square patch: 10,000 vertices over 20 units give
    // 100 cells a side, each 0.2 wide.
    const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<float>(n))), 1, 256);
    bucketCell = extent > 0.0f ? extent / static_cast<float>(side) : 1.0f;
    bucketOrigin = lo;
    bucketsX = std::max(1, static_cast<int>((hi.x - lo.x) / bucketCell) + 1);
    bucketsZ = std::max(1, static_cast<int>((hi.y - lo.y) / bucketCell) + 1);
    // Gives an inclusive cell range. No box begins below `lo`, so the truncating casts act as
    // floor.
    auto cellRange = [&](const glm::vec4& box, int& x0, int& z0, int& x1, int& z1) {
        x0 = std::clamp(static_cast<int>((box.x - lo.x) / bucketCell), 0, bucketsX - 1);
        z0 = std::clamp(static_cast<int>((box.y - lo.y) / bucketCell), 0, bucketsZ - 1);
        x1 = std::clamp(static_cast<int>((box.z - lo.x) / bucketCell), 0, bucketsX - 1);
        z1 = std::clamp(static_cast<int>((box.w - lo.y) / bucketCell), 0, bucketsZ - 1);
    };
    // First pass of a counting sort. Counts go one slot to the right so that the running sum turns
    // them into start offsets: counts 2, 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    bucketStart.assign(static_cast<std::size_t>(bucketsX) * bucketsZ + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        int x0, z0, x1, z1;
        cellRange(boxes[i], x0, z0, x1, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) ++bucketStart[static_cast<std::size_t>(z) * bucketsX + x + 1];
    }
    for (std::size_t c = 1; c < bucketStart.size(); ++c) bucketStart[c] += bucketStart[c - 1];
    bucketVertices.resize(bucketStart.back());
    // The next free slot of each cell, kept in a copy because the second pass advances it while
    // bucketStart must keep the offsets.
    std::vector<std::uint32_t> fill(bucketStart.begin(), bucketStart.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        int x0, z0, x1, z1;
        cellRange(boxes[i], x0, z0, x1, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) bucketVertices[fill[static_cast<std::size_t>(z) * bucketsX + x]++] = static_cast<std::uint32_t>(i);
    }
}

void ShapeMorpher::MarkCandidate(std::uint32_t v) {
    SetBit(candidates, v);
    for (std::uint32_t n : meshStructureHelper.GetNeighbouringVertices(v)) SetBit(candidates, n);
}

// The bit keeps `changed` free of duplicates when smoothing moves a vertex that the stamp has
// already moved.
void ShapeMorpher::MarkChanged(std::uint32_t v) {
    if (TestBit(changedBits, v)) return;
    SetBit(changedBits, v);
    changed.push_back(v);
}

// Digs one stamp at a world position. A vertex moves by its curve weight times `force`; the curve
// is read at 1 in the centre and at 0 from a view-plane distance of `radius` on, so radius 2 and
// distance 0.5 read it at 0.75. A force of positive infinity is accepted and takes every vertex of
// positive weight in the column straight to its end.
void ShapeMorpher::MorphAtPositionSqr(const glm::vec3& position, float radius, float force) {
    if (!ready) return;
    // Written as a negated comparison so that a NaN radius is rejected too.
    if (!(radius > 0.0f) || !std::isfinite(radius) || std::isnan(force)) {
        Engine::Log::Error("ShapeMorpher: a stamp needs a positive finite radius and a force; nothing was dug.", this);
        return;
    }
    const Engine::MeshFilter* start = StartMesh.Get();
    const glm::mat4 m = start->GetTransform()->GetLocalToWorldMatrix();
    // The buckets hold world positions, so they go stale as soon as the object moves, turns or
    // scales.
    if (bucketsX == 0 || m != bucketMatrix) BuildBuckets();

    // 1. The stamp: a square column of side `radius` around the position, bounds inclusive.
    const float half = radius / 2.0f;
    const auto& current = meshMorphHelper.Vertices();
    // Numbering the stamps saves clearing the visit marks each time. Mark 0 means never visited,
    // so when the counter wraps to 0 the marks are cleared and counting restarts at 1; otherwise
    // old marks could match new numbers.
    if (++stampCounter == 0) std::fill(visitStamp.begin(), visitStamp.end(), 0u), stampCounter = 1;
    // A stamp beyond the grid is clamped to its border cells, where the exact test below turns
    // away vertices out of reach.
    const int x0 = std::clamp(static_cast<int>(std::floor((position.x - half - bucketOrigin.x) / bucketCell)), 0, bucketsX - 1);
    const int x1 = std::clamp(static_cast<int>(std::floor((position.x + half - bucketOrigin.x) / bucketCell)), 0, bucketsX - 1);
    const int z0 = std::clamp(static_cast<int>(std::floor((position.z - half - bucketOrigin.y) / bucketCell)), 0, bucketsZ - 1);
    const int z1 = std::clamp(static_cast<int>(std::floor((position.z + half - bucketOrigin.y) / bucketCell)), 0, bucketsZ - 1);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const std::size_t cell = static_cast<std::size_t>(z) * bucketsX + x;
            for (std::uint32_t k = bucketStart[cell]; k < bucketStart[cell + 1]; ++k) {
                const std::uint32_t i = bucketVertices[k];
                // A path can lie in several cells, but a vertex must take the stamp's force only
                // once.
                if (visitStamp[i] == stampCounter) continue;
                visitStamp[i] = stampCounter;
                // The cells only narrow the search; the vertex's present world position decides
                // whether it lies in the column.
                const glm::vec3 w(m * glm::vec4(current[i], 1.0f));
                if (std::abs(w.x - position.x) > half || std::abs(w.z - position.z) > half) continue;
                const float d = std::sqrt(GetViewportPlaneSqrDistance(position, w));
                const float weight = FallOffCurve.Evaluate(std::clamp(1.0f - d / radius, 0.0f, 1.0f));
                // Weight 0 never moves a vertex (and 0 x infinity must not reach the arrays).
                if (!(weight > 0.0f)) continue;
                // A vertex already at its end is clamped in place; comparing the distances keeps
                // it out of smoothing and the mesh write.
                const float before = meshMorphHelper.RemainingDistances()[i];
                meshMorphHelper.MorphVertex(i, weight * force);
                if (meshMorphHelper.RemainingDistances()[i] != before) MarkChanged(i), MarkCandidate(i);
            }
        }
    }
    // 2.-4.
    SmoothCandidates();
    WriteChanged();
}

// Why the candidates give the full pass: a vertex's smoothing test reads its own remaining
// travel and its neighbours'. A vertex that was tested and left alone stays so until one of
// those values changes. A stamp's moved vertices put themselves and their neighbours in; a
// smoothed vertex puts its higher-numbered neighbours into this pass (the full pass reaches
// them later and sees the new value) and its lower-numbered ones into the next (the full pass
// has already passed them). Every vertex outside the set would be left alone by the full pass.
void ShapeMorpher::SmoothCandidates() {
    for (std::size_t w = 0; w < candidates.size(); ++w) candidates[w] |= nextCandidates[w], nextCandidates[w] = 0;
    for (std::size_t w = 0; w < candidates.size(); ++w) {
        while (candidates[w] != 0) {
            // Read afresh each round, because smoothing v can set bits of higher vertices in this
            // same word. The lowest bit is taken first, which keeps the order ascending: in word
            // 0, binary 10100 gives vertex 2 and leaves 10000.
            const std::uint64_t word = candidates[w];
            const auto v = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
            candidates[w] = word & (word - 1);
            const auto neighbours = meshStructureHelper.GetNeighbouringVertices(v);
            if (!meshMorphHelper.SmoothVertex(v, neighbours, LinearSmoothThreshold)) continue;
            MarkChanged(v);
            // If vertex 5 moves, neighbour 9 is tested in this pass and neighbour 3 in the next.
            for (std::uint32_t n : neighbours) SetBit(n > v ? candidates : nextCandidates, n);
        }
    }
}

// On entry changedBits marks exactly the vertices in `changed`. The loop also marks their
// neighbours, so that `ring` lists each vertex once, and on return both the bits and `changed` are
// empty.
void ShapeMorpher::WriteChanged() {
    // Texture coordinates of the changed vertices and the untouched ring round them.
    ring.clear();
    for (std::uint32_t v : changed) {
        meshUVHelper.SetUVBasedOnProgress(v, meshMorphHelper.GetVertexProgress(v));
        ring.push_back(v);
        for (std::uint32_t n : meshStructureHelper.GetNeighbouringVertices(v)) {
            // An untouched neighbour moves to u = 0.5, the edge of the dug half, so that a
            // triangle joining it to a dug vertex does not run back through the ground half.
            if (meshMorphHelper.GetVertexProgress(n) <= 0.0f) meshUVHelper.SetUV(n, 0.5f);
            if (!TestBit(changedBits, n)) SetBit(changedBits, n), ring.push_back(n);
        }
    }
    // Clearing whole words is enough, since `ring` holds every vertex whose bit is set.
    for (std::uint32_t v : ring) changedBits[v >> 6] = 0;
    if (!changed.empty()) {
        Engine::Mesh* mesh = StartMesh.Get()->GetMesh();
        SyncColliderBeforeEdit();
        // Positions differ only for `changed`, but coordinates and normals are updated for the
        // whole ring: its vertices share triangles with the moved ones.
        mesh->UpdateVertices(changed, meshMorphHelper.Vertices());
        mesh->UpdateUV(0, ring, meshUVHelper.UV());
        mesh->RecalculateNormals(ring, meshStructureHelper.GetAdjacency());
        // Only triangles with a moved corner can have new bounds, so the collider refits just
        // those.
        meshStructureHelper.GetAdjacency().TrianglesOf(changed, touchedTriangles, triangleScratch);
        if (Engine::MeshCollider* collider = meshCollider.Get()) collider->RefitTriangles(touchedTriangles);
    }
    changed.clear();
}

// Tests every vertex in ascending order and moves positions in memory only; SetUVs and then
// UpdateMesh bring the result to the mesh.
void ShapeMorpher::LinearSmooth() {
    if (!ready) return;
    std::fill(candidates.begin(), candidates.end(), ~std::uint64_t{0});
    const std::size_t n = meshMorphHelper.GetVertexCount();
    if (n % 64 != 0) candidates.back() = (std::uint64_t{1} << (n % 64)) - 1;
    SmoothCandidates();
    // The full pass writes the mesh through UpdateMesh, not here.
    for (std::uint32_t v : changed) changedBits[v >> 6] = 0;
    changed.clear();
}

// Applies the coordinate rule of WriteChanged to every dug vertex and its neighbours, in memory
// until UpdateMesh runs.
void ShapeMorpher::SetUVs() {
    if (!ready) return;
    const auto n = static_cast<std::uint32_t>(meshMorphHelper.GetVertexCount());
    for (std::uint32_t v = 0; v < n; ++v) {
        const float p = meshMorphHelper.GetVertexProgress(v);
        if (!(p > 0.0f)) continue;
        meshUVHelper.SetUVBasedOnProgress(v, p);
        for (std::uint32_t nb : meshStructureHelper.GetNeighbouringVertices(v)) {
            if (meshMorphHelper.GetVertexProgress(nb) <= 0.0f) meshUVHelper.SetUV(nb, 0.5f);
        }
    }
}

// Writes all positions, normals and coordinates, and only then hands the mesh to the collider.
void ShapeMorpher::UpdateMesh() {
    if (!ready) return;
    meshMorphHelper.UpdateMesh();
    meshUVHelper.UpdateMesh();
    // Ray casts must see the new surface.
    if (Engine::MeshCollider* collider = meshCollider.Get()) collider->SetSharedMesh(StartMesh.Get()->GetMesh());
}

// Takes every vertex to its end, after which GetProgress gives 1. SetUVs reads the progress, so it
// follows the loop, and the collider is synced before UpdateMesh edits the mesh.
void ShapeMorpher::Finish() {
    if (!ready) return;
    const auto n = static_cast<std::uint32_t>(meshMorphHelper.GetVertexCount());
    for (std::uint32_t v = 0; v < n; ++v) meshMorphHelper.UpdateVertexDistance(v, 0.0f);
    SetUVs();
    SyncColliderBeforeEdit();
    UpdateMesh();
}

void ShapeMorpher::SyncColliderBeforeEdit() {
    // The collider builds its tree lazily: built here at the latest, it is built from the shape
    // before this edit (the set-up's shape on the first one), and the partial refits after the
    // edit start from a tree that matches the mesh.
    if (const Engine::MeshCollider* collider = meshCollider.Get()) collider->GetBvh();
}
