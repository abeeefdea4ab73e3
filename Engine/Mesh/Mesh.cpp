/*
 * Stores a mesh's vertices, per-vertex attributes, triangle indices, sub-mesh ranges and bounds,
 * and keeps them consistent with each other. An attribute array is either empty or as long as the
 * vertex array, and each index refers to an existing vertex. Setters check their input against the
 * current vertices or indices, so vertices go in first, then attributes and triangles, then
 * sub-meshes; SetData replaces the geometry in one call. Changes to positions refresh the bounds
 * but leave normals to the caller, and mutators finish with MarkChanged.
 */
#include "Engine/Mesh/Mesh.h"

#include "Engine/Mesh/MeshAdjacency.h"

#include <glm/geometric.hpp>
#include <stdexcept>

namespace Engine {

Mesh::Mesh(std::string name) : Object(std::move(name)) {}

// Copies the arrays by value, so later edits to either mesh do not show in the other. The members
// are assigned directly because the source already satisfies the checks.
std::unique_ptr<Mesh> Mesh::Clone() const {
    auto m = std::make_unique<Mesh>(GetName());
    m->vertices_ = vertices_;
    m->normals_ = normals_;
    m->uv0_ = uv0_;
    m->uv1_ = uv1_;
    m->colors_ = colors_;
    m->triangles_ = triangles_;
    m->subMeshes_ = subMeshes_;
    m->bounds_ = bounds_;
    return m;
}

// A count of zero passes because it means the mesh lacks that attribute.
void Mesh::CheckAttribute(std::size_t count, const char* what) const {
    if (count != 0 && count != vertices_.size()) {
        throw std::invalid_argument(std::string("mesh \"") + GetName() + "\": " + what + " count " + std::to_string(count) +
                                    " does not match vertex count " + std::to_string(vertices_.size()));
    }
}

// The vertex count is a parameter so that SetData can check indices against vertices it has not
// stored yet.
void Mesh::CheckIndices(const std::vector<std::uint32_t>& triangles, std::size_t vertexCount) const {
    if (triangles.size() % 3 != 0) throw std::invalid_argument("mesh \"" + GetName() + "\": index count is not a multiple of 3");
    for (std::uint32_t i : triangles) {
        if (i >= vertexCount) throw std::invalid_argument("mesh \"" + GetName() + "\": index " + std::to_string(i) + " out of range");
    }
}

// With an unchanged count the attributes stay, including normals that may no longer suit the new
// positions. With a new count the index check runs before anything is modified, so a throw leaves
// the mesh as it was.
void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    if (vertices.size() != vertices_.size()) {
        // A new vertex count invalidates the attributes and indices that no longer fit.
        for (std::uint32_t i : triangles_) {
            if (i >= vertices.size()) throw std::invalid_argument("mesh \"" + GetName() + "\": triangles refer past the new vertex count");
        }
        // Going from 4 vertices to 6 drops a 4-entry normal array, while an empty one stays empty.
        auto fits = [&](std::size_t n) { return n == 0 || n == vertices.size(); };
        if (!fits(normals_.size())) normals_.clear();
        if (!fits(uv0_.size())) uv0_.clear();
        if (!fits(uv1_.size())) uv1_.clear();
        if (!fits(colors_.size())) colors_.clear();
    }
    vertices_ = std::move(vertices);
    RecalculateBounds();
    MarkChanged();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    CheckAttribute(normals.size(), "normal");
    normals_ = std::move(normals);
    MarkChanged();
}

void Mesh::SetUV(int channel, std::vector<glm::vec2> uv) {
    if (channel != 0 && channel != 1) throw std::out_of_range("texture-coordinate channel must be 0 or 1");
    CheckAttribute(uv.size(), "texture-coordinate");
    (channel == 0 ? uv0_ : uv1_) = std::move(uv);
    MarkChanged();
}

void Mesh::SetColors(std::vector<Color> colors) {
    CheckAttribute(colors.size(), "colour");
    colors_ = std::move(colors);
    MarkChanged();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    CheckIndices(triangles, vertices_.size());
    triangles_ = std::move(triangles);
    // Old sub-mesh ranges may not fit the new indices, so one range covering the whole list
    // replaces them. Custom ranges must be set again afterwards.
    subMeshes_ = {SubMesh{0, static_cast<std::uint32_t>(triangles_.size())}};
    MarkChanged();
}

void Mesh::SetData(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> triangles, std::vector<glm::vec2> uv0,
                   std::vector<glm::vec3> normals) {
    // The count is taken before vertices is moved from. All checks come before the first
    // assignment, so rejected data leaves the old mesh intact.
    const std::size_t n = vertices.size();
    CheckIndices(triangles, n);
    if ((!uv0.empty() && uv0.size() != n) || (!normals.empty() && normals.size() != n)) {
        throw std::invalid_argument("mesh \"" + GetName() + "\": attribute count does not match vertex count");
    }
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    uv0_ = std::move(uv0);
    normals_ = std::move(normals);
    // The second channel and the colours belonged to the old vertices and have no replacement in
    // this call.
    uv1_.clear();
    colors_.clear();
    subMeshes_ = {SubMesh{0, static_cast<std::uint32_t>(triangles_.size())}};
    RecalculateBounds();
    MarkChanged();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv0_.clear();
    uv1_.clear();
    colors_.clear();
    triangles_.clear();
    subMeshes_.clear();
    bounds_ = Bounds();
    MarkChanged();
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    for (const SubMesh& s : subMeshes) {
        // Multiples of 3 keep a range on whole triangles. The sum is widened first so it does not
        // wrap in 32 bits. With 12 indices, start 6 and count 6 fits, but start 9 and count 6 ends
        // at 15 and throws.
        if (s.indexStart % 3 != 0 || s.indexCount % 3 != 0 || std::size_t(s.indexStart) + s.indexCount > triangles_.size()) {
            throw std::invalid_argument("mesh \"" + GetName() + "\": sub-mesh range outside the index list");
        }
    }
    subMeshes_ = std::move(subMeshes);
    MarkChanged();
}

// Gives smooth normals by summing the faces around each vertex and then normalising, so a larger
// triangle pulls harder on the result.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Unnormalised cross product: its length is twice the area, which weights the sum.
        const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face, n[b] += face, n[c] += face;
    }
    for (glm::vec3& v : n) {
        const float len = glm::length(v);
        // Vertices without triangles, or whose faces cancel out or have no area, get +Y instead of
        // a division by zero.
        v = len > 1e-20f ? v / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    normals_ = std::move(n);
    MarkChanged();
}

// Recomputes only the listed vertices and leaves the others as they are. After a move, the list
// must hold every corner of the triangles touched, not just the moved vertices, because their
// normals change as well. The adjacency must describe the current triangles; only its vertex count
// is compared here. When the counts disagree, the full pass runs instead.
void Mesh::RecalculateNormals(std::span<const std::uint32_t> vertices, const MeshAdjacency& adjacency) {
    if (normals_.size() != vertices_.size() || adjacency.GetVertexCount() != vertices_.size()) {
        RecalculateNormals();
        return;
    }
    for (std::uint32_t v : vertices) {
        glm::vec3 sum(0.0f);
        for (std::uint32_t t : adjacency.Triangles(v)) {
            // Adjacency yields triangle numbers, so triangle 4 has its corners at indices 12, 13
            // and 14.
            const std::uint32_t a = triangles_[t * 3], b = triangles_[t * 3 + 1], c = triangles_[t * 3 + 2];
            const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The full pass adds the face once per corner, so a repeated corner adds it again.
            if (a == v) sum += face;
            if (b == v) sum += face;
            if (c == v) sum += face;
        }
        const float len = glm::length(sum);
        normals_[v] = len > 1e-20f ? sum / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkChanged();
}

// The source is a full-length array, and each listed index is copied from the same slot. Normals
// stay unchanged until RecalculateNormals runs.
void Mesh::UpdateVertices(std::span<const std::uint32_t> indices, const std::vector<glm::vec3>& source) {
    if (source.size() != vertices_.size()) throw std::invalid_argument("mesh \"" + GetName() + "\": source vertex count differs");
    for (std::uint32_t i : indices) {
        if (i >= vertices_.size()) throw std::out_of_range("mesh \"" + GetName() + "\": vertex " + std::to_string(i) + " out of range");
        vertices_[i] = source[i];
    }
    // Scans all vertices again, because a moved vertex may have been the one holding the box open.
    RecalculateBounds();
    MarkChanged();
}

void Mesh::UpdateUV(int channel, std::span<const std::uint32_t> indices, const std::vector<glm::vec2>& source) {
    std::vector<glm::vec2>& uv = channel == 0 ? uv0_ : uv1_;
    // The channel must already be filled, so an empty one has to go through SetUV first.
    if (source.size() != vertices_.size() || uv.size() != vertices_.size()) {
        throw std::invalid_argument("mesh \"" + GetName() + "\": texture coordinates do not match the vertex count");
    }
    for (std::uint32_t i : indices) {
        if (i >= uv.size()) throw std::out_of_range("mesh \"" + GetName() + "\": vertex " + std::to_string(i) + " out of range");
        uv[i] = source[i];
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 5 and 8 give 5 to 8,
    // not 0 to 8.
    glm::vec3 mn = vertices_[0], mx = vertices_[0];
    for (const glm::vec3& v : vertices_) mn = glm::min(mn, v), mx = glm::max(mx, v);
    bounds_ = Bounds::FromMinMax(mn, mx);
}

}  // namespace Engine
