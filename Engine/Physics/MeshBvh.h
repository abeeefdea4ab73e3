#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "Engine/Math/Triangle.h"

namespace Engine {

// Bounding-volume hierarchy over a triangle list, in the mesh's local space, as one flat node
// array (children of node i follow it: the left child at i + 1, the right at `right`). Leaves
// hold up to kLeafSize triangles. Keeps its own copy of the positions and indices, so a
// refit (same triangles, moved vertices) can update the boxes without rebuilding the tree.
class MeshBvh {
public:
    static constexpr int kLeafSize = 4;

    struct Node {
        glm::vec3 min;
        std::uint32_t first;  // leaf: first entry in the triangle order; inner: right child
        glm::vec3 max;
        std::uint32_t count;  // leaf: triangle count (> 0); inner: 0
    };

    struct RayResult {
        float t = std::numeric_limits<float>::infinity();
        int triangle = -1;
        float u = 0.0f, v = 0.0f;  // weights of the triangle's second and third corners
    };

    void Build(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& triangles);
    // Same triangle list, new positions: recomputes the boxes bottom-up.
    void Refit(const std::vector<glm::vec3>& vertices);
    // Same triangle list, where only corners of `triangles` moved: takes their new positions
    // and recomputes just the boxes on the paths from their leaves to the root. The boxes end
    // equal to a full Refit's.
    void RefitTriangles(const std::vector<glm::vec3>& vertices, std::span<const std::uint32_t> triangles);
    bool SameTopology(std::size_t vertexCount, const std::vector<std::uint32_t>& triangles) const {
        return vertexCount == vertices_.size() && triangles == indices_;
    }

    // Nearest triangle hit by o + d t with t in [0, maxT] (d need not be unit length).
    bool Raycast(const glm::vec3& o, const glm::vec3& d, float maxT, RayResult& result) const;
    // Calls visit(triangleIndex) for every triangle whose box, grown by `grow`, the ray segment
    // [0, maxT] touches. visit returns a new maxT (or the old one) to prune the rest.
    template <class Visit>
    void VisitAlongRay(const glm::vec3& o, const glm::vec3& d, float maxT, float grow, Visit&& visit) const;
    // Nearest-first walk towards p: distanceToTriangle(index, best) returns the triangle's
    // distance (or best when it is farther); boxes farther than best are skipped.
    template <class Distance>
    void VisitNearest(const glm::vec3& p, Distance&& distanceToTriangle) const;

    Triangle GetTriangle(int index) const {
        const std::size_t i = static_cast<std::size_t>(index) * 3;
        return {vertices_[indices_[i]], vertices_[indices_[i + 1]], vertices_[indices_[i + 2]]};
    }
    std::uint32_t GetIndex(int triangle, int corner) const { return indices_[static_cast<std::size_t>(triangle) * 3 + corner]; }
    const std::vector<Node>& GetNodes() const { return nodes_; }
    bool IsEmpty() const { return nodes_.empty(); }

private:
    std::uint32_t BuildNode(std::uint32_t first, std::uint32_t count, const std::vector<glm::vec3>& centroids);
    void LeafBounds(Node& n) const;
    static bool SlabHit(const Node& n, const glm::vec3& o, const glm::vec3& inv, float grow, float maxT, float& tEnter);

    std::vector<Node> nodes_;
    std::vector<std::uint32_t> order_;  // triangle indices, leaves index into this
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint32_t> parent_;  // per node; the root's is itself
    std::vector<std::uint32_t> leafOf_;  // per triangle
    std::vector<std::uint8_t> dirty_;    // per node, scratch of RefitTriangles
    std::vector<std::uint32_t> dirtyList_;
};

inline bool MeshBvh::SlabHit(const Node& n, const glm::vec3& o, const glm::vec3& inv, float grow, float maxT, float& tEnter) {
    float tmin = 0.0f, tmax = maxT;
    for (int a = 0; a < 3; ++a) {
        float t0 = (n.min[a] - grow - o[a]) * inv[a], t1 = (n.max[a] + grow - o[a]) * inv[a];
        if (t0 > t1) std::swap(t0, t1);
        // NaN from 0 * inf (ray in the slab plane) must not reject: fmax/fmin ignore NaN.
        tmin = std::fmax(tmin, t0);
        tmax = std::fmin(tmax, t1);
    }
    tEnter = tmin;
    return tmin <= tmax;
}

template <class Visit>
void MeshBvh::VisitAlongRay(const glm::vec3& o, const glm::vec3& d, float maxT, float grow, Visit&& visit) const {
    if (nodes_.empty()) return;
    const glm::vec3 inv(1.0f / d.x, 1.0f / d.y, 1.0f / d.z);
    std::uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        float enter;
        if (!SlabHit(n, o, inv, grow, maxT, enter)) continue;
        if (n.count > 0) {
            for (std::uint32_t i = 0; i < n.count; ++i) maxT = visit(static_cast<int>(order_[n.first + i]), maxT);
            continue;
        }
        const std::uint32_t self = static_cast<std::uint32_t>(&n - nodes_.data());
        const std::uint32_t left = self + 1, right = n.first;
        // Visit the nearer child first so its hits prune the farther one.
        float tl, tr;
        const bool hl = SlabHit(nodes_[left], o, inv, grow, maxT, tl), hr = SlabHit(nodes_[right], o, inv, grow, maxT, tr);
        if (hl && hr) {
            if (tl <= tr) stack[top++] = right, stack[top++] = left;
            else stack[top++] = left, stack[top++] = right;
        } else if (hl) {
            stack[top++] = left;
        } else if (hr) {
            stack[top++] = right;
        }
    }
}

template <class Distance>
void MeshBvh::VisitNearest(const glm::vec3& p, Distance&& distanceToTriangle) const {
    if (nodes_.empty()) return;
    float best = std::numeric_limits<float>::infinity();
    auto boxDist2 = [&](const Node& n) {
        const glm::vec3 q = glm::clamp(p, n.min, n.max) - p;
        return glm::dot(q, q);
    };
    std::uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (boxDist2(n) > best * best) continue;
        if (n.count > 0) {
            for (std::uint32_t i = 0; i < n.count; ++i) best = distanceToTriangle(static_cast<int>(order_[n.first + i]), best);
            continue;
        }
        const std::uint32_t self = static_cast<std::uint32_t>(&n - nodes_.data());
        const std::uint32_t left = self + 1, right = n.first;
        if (boxDist2(nodes_[left]) <= boxDist2(nodes_[right])) stack[top++] = right, stack[top++] = left;
        else stack[top++] = left, stack[top++] = right;
    }
}

}  // namespace Engine
