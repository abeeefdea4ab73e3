#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Bounds.h"

namespace Engine {

class MeshAdjacency;

// Triangle mesh in CPU memory: positions, an index list (three per triangle, counter-clockwise
// seen from the front), optional normals, colours and two texture-coordinate channels, each with
// one entry per vertex. Sub-meshes split the index list into ranges, one per renderer material.
//
// The version changes on every change, so colliders and the presenter notice edits. Shared
// assets stay untouched when an object edits its own instance (MeshFilter::GetMesh).
class Mesh : public Object {
public:
    struct SubMesh {
        std::uint32_t indexStart = 0;
        std::uint32_t indexCount = 0;
    };

    explicit Mesh(std::string name = "Mesh");
    // A deep copy with its own version history.
    std::unique_ptr<Mesh> Clone() const;

    const std::vector<glm::vec3>& GetVertices() const { return vertices_; }
    const std::vector<glm::vec3>& GetNormals() const { return normals_; }
    const std::vector<glm::vec2>& GetUV(int channel = 0) const { return channel == 0 ? uv0_ : uv1_; }
    const std::vector<Color>& GetColors() const { return colors_; }
    const std::vector<std::uint32_t>& GetTriangles() const { return triangles_; }
    std::size_t GetVertexCount() const { return vertices_.size(); }
    std::size_t GetTriangleCount() const { return triangles_.size() / 3; }

    // Setting the vertices recomputes the bounds. Attribute arrays must be empty or match the
    // vertex count, indices must be in range and a multiple of three; anything else is a
    // programming error (std::invalid_argument) and leaves the mesh unchanged.
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUV(int channel, std::vector<glm::vec2> uv);
    void SetColors(std::vector<Color> colors);
    // One sub-mesh covering the whole list.
    void SetTriangles(std::vector<std::uint32_t> triangles);
    // Replaces everything at once (the vertex count may change).
    void SetData(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> triangles, std::vector<glm::vec2> uv0 = {},
                 std::vector<glm::vec3> normals = {});
    void Clear();

    const std::vector<SubMesh>& GetSubMeshes() const { return subMeshes_; }
    // Ranges must lie inside the index list and be multiples of three.
    void SetSubMeshes(std::vector<SubMesh> subMeshes);
    int GetSubMeshCount() const { return static_cast<int>(subMeshes_.size()); }

    // Area-weighted vertex normals from the triangles; unused vertices get +Y.
    void RecalculateNormals();
    // The same normals for the listed vertices only, bit-equal to a full recompute (each sum
    // is taken in triangle order). `adjacency` must be built from this mesh's triangles; when
    // the normals are not yet sized to the vertices, this falls back to a full recompute.
    void RecalculateNormals(std::span<const std::uint32_t> vertices, const MeshAdjacency& adjacency);

    // In-place edits of a few entries: copy source[i] for every listed i (source has one entry
    // per vertex). Indices must be in range (std::out_of_range otherwise).
    void UpdateVertices(std::span<const std::uint32_t> indices, const std::vector<glm::vec3>& source);
    void UpdateUV(int channel, std::span<const std::uint32_t> indices, const std::vector<glm::vec2>& source);
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds_; }

    std::uint64_t GetVersion() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    void CheckAttribute(std::size_t count, const char* what) const;
    void CheckIndices(const std::vector<std::uint32_t>& triangles, std::size_t vertexCount) const;

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv0_;
    std::vector<glm::vec2> uv1_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> triangles_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace Engine
