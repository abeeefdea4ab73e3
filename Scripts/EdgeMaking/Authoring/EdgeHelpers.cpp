/*
 * Turns a triangle index list into an ordered outline: GetEdges splits the triangles, FindBoundary
 * drops the shared edges and SortEdges chains the rest. Triangles (0,1,2) and (2,1,3) share 1-2,
 * which leaves (0,1), (2,0), (1,3), (3,2), sorted to (0,1), (1,3), (3,2), (2,0). Each step returns
 * a new list.
 */
#include "Scripts/EdgeMaking/Authoring/EdgeHelpers.h"

#include <utility>

#include <glm/geometric.hpp>

glm::vec3 EdgeHelpers::EdgePoints::GetDirection() const {
    const glm::vec3 d = P2 - P1;
    const float length = glm::length(d);
    return length > 0.0f ? d / length : glm::vec3(0.0f);
}

std::vector<EdgeHelpers::Edge> EdgeHelpers::GetEdges(const std::vector<std::int32_t>& aIndices) {
    std::vector<Edge> edges;
    edges.reserve(aIndices.size());
    for (std::size_t t = 0; t + 2 < aIndices.size(); t += 3) {
        const std::int32_t a = aIndices[t], b = aIndices[t + 1], c = aIndices[t + 2];
        const auto at = static_cast<std::int32_t>(t);
        edges.push_back({a, b, at});
        edges.push_back({b, c, at});
        edges.push_back({c, a, at});
    }
    return edges;
}

std::vector<EdgeHelpers::Edge> EdgeHelpers::FindBoundary(const std::vector<Edge>& aEdges) {
    std::vector<Edge> edges = aEdges;
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(edges.size()) - 1; i > 0; --i) {
        for (std::ptrdiff_t j = i - 1; j >= 0; --j) {
            // Neighbouring triangles wound the same way run along their shared edge in opposite
            // directions, so only a reversed pair cancels.
            if (edges[i].V1 == edges[j].V2 && edges[i].V2 == edges[j].V1) {
                // i is the later one: removing it first keeps j's position.
                edges.erase(edges.begin() + i);
                edges.erase(edges.begin() + j);
                // The edge before i now sits one place lower (j was before it); the loop's
                // step brings i there.
                --i;
                break;
            }
        }
    }
    return edges;
}

std::vector<EdgeHelpers::Edge> EdgeHelpers::SortEdges(const std::vector<Edge>& aEdges) {
    std::vector<Edge> edges = aEdges;
    for (std::size_t i = 0; i + 2 < edges.size(); ++i) {
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            // The first edge that starts where edge i ends is swapped in behind it; with no match
            // the order stays, and the chain continues from whatever edge is next.
            if (edges[j].V1 == edges[i].V2) {
                if (j != i + 1) std::swap(edges[i + 1], edges[j]);
                break;
            }
        }
    }
    return edges;
}
