/*
 * Builds per-vertex lookup tables by counting sort: count the triangles at each vertex, turn the
 * counts into offsets, then fill one flat list. The neighbour pass runs last because it reads the
 * finished triangle lists. TrianglesOf merges several of those lists into one.
 */
#include "Engine/Mesh/MeshAdjacency.h"

#include <algorithm>

namespace Engine {

MeshAdjacency::MeshAdjacency(std::size_t vertexCount, const std::vector<std::uint32_t>& triangles)
    : triangleCount_(triangles.size() / 3) {
    // Counting pass, then fill: triangles are visited in ascending order, so each list is sorted.
    triangleStart_.assign(vertexCount + 1, 0);
    for (std::size_t t = 0; t < triangleCount_; ++t) {
        const std::uint32_t* c = &triangles[t * 3];
        for (int k = 0; k < 3; ++k) {
            // A corner repeated in a degenerate triangle still lists the triangle once.
            if ((k == 1 && c[1] == c[0]) || (k == 2 && (c[2] == c[0] || c[2] == c[1]))) continue;
            // Counting one slot to the right makes the running sum below leave vertex v's start at
            // v and its end at v + 1. Triangles 0,1,2 and 0,2,3 over four vertices give starts 0,
            // 2, 3, 5, 6.
            ++triangleStart_[c[k] + 1];
        }
    }
    for (std::size_t v = 0; v < vertexCount; ++v) triangleStart_[v + 1] += triangleStart_[v];
    triangleList_.resize(triangleStart_[vertexCount]);
    // One write cursor per vertex, so the start offsets themselves stay intact.
    std::vector<std::uint32_t> fill(triangleStart_.begin(), triangleStart_.end() - 1);
    for (std::size_t t = 0; t < triangleCount_; ++t) {
        const std::uint32_t* c = &triangles[t * 3];
        for (int k = 0; k < 3; ++k) {
            if ((k == 1 && c[1] == c[0]) || (k == 2 && (c[2] == c[0] || c[2] == c[1]))) continue;
            triangleList_[fill[c[k]]++] = static_cast<std::uint32_t>(t);
        }
    }
    neighbourStart_.assign(vertexCount + 1, 0);
    // A listed triangle contributes at most two other corners.
    neighbourList_.reserve(triangleList_.size() * 2);
    for (std::size_t v = 0; v < vertexCount; ++v) {
        const std::size_t begin = neighbourList_.size();
        for (std::uint32_t t : Triangles(static_cast<std::uint32_t>(v))) {
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t n = triangles[t * 3 + k];
                if (n == v) continue;
                if (std::find(neighbourList_.begin() + static_cast<std::ptrdiff_t>(begin), neighbourList_.end(), n) !=
                    neighbourList_.end()) {
                    continue;
                }
                neighbourList_.push_back(n);
            }
        }
        neighbourStart_[v + 1] = static_cast<std::uint32_t>(neighbourList_.size());
    }
}

void MeshAdjacency::TrianglesOf(std::span<const std::uint32_t> vertices, std::vector<std::uint32_t>& out,
                                std::vector<std::uint8_t>& scratch) const {
    out.clear();
    // resize zeroes only the flags it adds, so those kept from an earlier call must already be
    // zero.
    scratch.resize(triangleCount_, 0);
    for (std::uint32_t v : vertices) {
        for (std::uint32_t t : Triangles(v)) {
            if (scratch[t] != 0) continue;
            scratch[t] = 1;
            out.push_back(t);
        }
    }
    // Resets just the flags set above, which leaves scratch ready for reuse without a pass over
    // the whole mesh.
    for (std::uint32_t t : out) scratch[t] = 0;
    std::sort(out.begin(), out.end());
}

}  // namespace Engine
