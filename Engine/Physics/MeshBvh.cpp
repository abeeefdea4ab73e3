/*
 * Builds a tree of boxes over a triangle list, keeps the boxes current as vertices move, and finds
 * the nearest triangle along a ray. Build sorts triangle numbers into leaves by recursive median
 * splits and then records each node's parent and each triangle's leaf. The two refits reuse that
 * shape and recompute only boxes, either all of them or those above the listed triangles. Both
 * depend on children being stored after their parent, so Build has to come before either.
 */
#include "Engine/Physics/MeshBvh.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace Engine {

void MeshBvh::Build(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& triangles) {
    vertices_ = vertices;
    indices_ = triangles;
    nodes_.clear();
    const auto count = static_cast<std::uint32_t>(indices_.size() / 3);
    order_.resize(count);
    std::iota(order_.begin(), order_.end(), 0u);
    if (count == 0) return;
    std::vector<glm::vec3> centroids(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const Triangle t = GetTriangle(static_cast<int>(i));
        centroids[i] = (t.a + t.b + t.c) * (1.0f / 3.0f);
    }
    nodes_.reserve(2 * (count / kLeafSize + 1));
    BuildNode(0, count, centroids);
    // Filling with 0 makes the root its own parent; the loop below sets the other nodes.
    parent_.assign(nodes_.size(), 0);
    leafOf_.assign(count, 0);
    for (std::uint32_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        if (n.count > 0) {
            for (std::uint32_t k = 0; k < n.count; ++k) leafOf_[order_[n.first + k]] = i;
        } else {
            parent_[i + 1] = i;
            parent_[n.first] = i;
        }
    }
    dirty_.assign(nodes_.size(), 0);
}

void MeshBvh::RefitTriangles(const std::vector<glm::vec3>& vertices, std::span<const std::uint32_t> triangles) {
    if (vertices.size() != vertices_.size()) return Refit(vertices);
    dirtyList_.clear();
    for (std::uint32_t t : triangles) {
        for (int k = 0; k < 3; ++k) {
            // Only corners of listed triangles are copied and only their leaves are marked, so the
            // list has to hold every triangle that uses a moved vertex.
            const std::uint32_t v = indices_[static_cast<std::size_t>(t) * 3 + k];
            vertices_[v] = vertices[v];
        }
        // Mark the path up to the first node already marked.
        for (std::uint32_t n = leafOf_[t]; dirty_[n] == 0; n = parent_[n]) {
            // A marked node already has all its ancestors marked, which is why the climb can stop
            // at one.
            dirty_[n] = 1;
            dirtyList_.push_back(n);
            if (n == 0) break;
        }
    }
    // Children come after their parent: descending order sees children first.
    std::sort(dirtyList_.begin(), dirtyList_.end(), std::greater<>());
    for (std::uint32_t i : dirtyList_) {
        Node& n = nodes_[i];
        if (n.count > 0) {
            LeafBounds(n);
        } else {
            n.min = glm::min(nodes_[i + 1].min, nodes_[n.first].min);
            n.max = glm::max(nodes_[i + 1].max, nodes_[n.first].max);
        }
        // Marks are cleared here so that the next call starts with none set; a leftover mark would
        // cut its climb short.
        dirty_[i] = 0;
    }
}

void MeshBvh::LeafBounds(Node& n) const {
    glm::vec3 mn(std::numeric_limits<float>::infinity()), mx(-std::numeric_limits<float>::infinity());
    for (std::uint32_t i = 0; i < n.count; ++i) {
        const Triangle t = GetTriangle(static_cast<int>(order_[n.first + i]));
        mn = glm::min(mn, glm::min(t.a, glm::min(t.b, t.c)));
        mx = glm::max(mx, glm::max(t.a, glm::max(t.b, t.c)));
    }
    n.min = mn, n.max = mx;
}

std::uint32_t MeshBvh::BuildNode(std::uint32_t first, std::uint32_t count, const std::vector<glm::vec3>& centroids) {
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(Node{glm::vec3(0.0f), first, glm::vec3(0.0f), count});
    if (count <= static_cast<std::uint32_t>(kLeafSize)) {
        LeafBounds(nodes_[index]);
        return index;
    }
    // Split at the median centroid along the widest centroid axis: balanced, so depth stays
    // logarithmic whatever the mesh looks like.
    glm::vec3 cmin(std::numeric_limits<float>::infinity()), cmax(-std::numeric_limits<float>::infinity());
    for (std::uint32_t i = first; i < first + count; ++i) cmin = glm::min(cmin, centroids[order_[i]]), cmax = glm::max(cmax, centroids[order_[i]]);
    const glm::vec3 ext = cmax - cmin;
    const int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : (ext.y >= ext.z ? 1 : 2);
    const std::uint32_t half = count / 2;
    auto begin = order_.begin() + first;
    // Only the partition matters, not the order within each half. Splitting by count also ends the
    // recursion when all centroids coincide.
    std::nth_element(begin, begin + half, begin + count,
                     [&](std::uint32_t a, std::uint32_t b) { return centroids[a][axis] < centroids[b][axis]; });
    // The left half is built first so that its root lands at index + 1, which is never stored.
    // Five triangles give root 0, a left leaf 1 with two and a right leaf 2 with three, so the
    // root's first becomes 2.
    BuildNode(first, half, centroids);
    const std::uint32_t right = BuildNode(first + half, count - half, centroids);
    // The reference is taken only after the recursive calls, since they append to nodes_ and may
    // reallocate it.
    Node& n = nodes_[index];
    n.first = right;
    n.count = 0;
    n.min = glm::min(nodes_[index + 1].min, nodes_[right].min);
    n.max = glm::max(nodes_[index + 1].max, nodes_[right].max);
    return index;
}

// Costs one pass over the nodes. The grouping of triangles stays as built, so large movements keep
// queries correct but can make boxes overlap more and prune less.
void MeshBvh::Refit(const std::vector<glm::vec3>& vertices) {
    vertices_ = vertices;
    // Children always come after their parent, so a reverse sweep sees children first.
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        Node& n = nodes_[i];
        if (n.count > 0) {
            LeafBounds(n);
        } else {
            n.min = glm::min(nodes_[i + 1].min, nodes_[n.first].min);
            n.max = glm::max(nodes_[i + 1].max, nodes_[n.first].max);
        }
    }
}

bool MeshBvh::Raycast(const glm::vec3& o, const glm::vec3& d, float maxT, RayResult& result) const {
    RayResult best;
    VisitAlongRay(o, d, maxT, 0.0f, [&](int tri, float limit) {
        float t, u, v;
        // A hit exactly at maxT counts; of equally near hits the first one visited is kept.
        if (GetTriangle(tri).Intersect(o, d, t, u, v) && t <= limit && t < best.t) {
            best = {t, tri, u, v};
            // The returned t becomes the walk's new limit, so boxes entered beyond it are skipped.
            return t;
        }
        return limit;
    });
    if (best.triangle < 0) return false;
    result = best;
    return true;
}

}  // namespace Engine
