#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Fixed topology lookups of a triangle list, as flat arrays: for each vertex the triangles it
// belongs to (ascending, each once) and its neighbours (the other corners of those triangles,
// in triangle order, each once). Vertices at the same position with different indices are not
// neighbours. Build once per topology; queries are allocation-free.
class MeshAdjacency {
public:
    MeshAdjacency() = default;
    MeshAdjacency(std::size_t vertexCount, const std::vector<std::uint32_t>& triangles);

    std::size_t GetVertexCount() const { return triangleStart_.empty() ? 0 : triangleStart_.size() - 1; }
    std::span<const std::uint32_t> Triangles(std::uint32_t vertex) const {
        return {triangleList_.data() + triangleStart_[vertex], triangleList_.data() + triangleStart_[vertex + 1]};
    }
    std::span<const std::uint32_t> Neighbours(std::uint32_t vertex) const {
        return {neighbourList_.data() + neighbourStart_[vertex], neighbourList_.data() + neighbourStart_[vertex + 1]};
    }
    // Every triangle that has at least one of the vertices as a corner, ascending, each once.
    // `scratch` is reused between calls (one flag per triangle).
    void TrianglesOf(std::span<const std::uint32_t> vertices, std::vector<std::uint32_t>& out,
                     std::vector<std::uint8_t>& scratch) const;
    std::size_t GetTriangleCount() const { return triangleCount_; }

private:
    std::vector<std::uint32_t> triangleStart_, triangleList_;
    std::vector<std::uint32_t> neighbourStart_, neighbourList_;
    std::size_t triangleCount_ = 0;
};

}  // namespace Engine
