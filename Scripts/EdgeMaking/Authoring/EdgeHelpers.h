#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

// Outline operations on triangle index lists, for preparing edge tiles.
class EdgeHelpers {
public:
    struct Edge {
        std::int32_t V1 = 0;
        std::int32_t V2 = 0;
        // Position in the index list of the triangle's first index.
        std::int32_t TriangleIndex = 0;
        bool operator==(const Edge&) const = default;
    };
    struct EdgePoints {
        glm::vec3 P1{0.0f};
        glm::vec3 P2{0.0f};
        // The unit vector from P1 to P2 (zero when they coincide).
        glm::vec3 GetDirection() const;
    };

    // Three edges per triangle: (a, b), (b, c), (c, a). A trailing partial triangle is ignored.
    static std::vector<Edge> GetEdges(const std::vector<std::int32_t>& aIndices);
    // The edges no other triangle shares (running the opposite way): the mesh's outline.
    static std::vector<Edge> FindBoundary(const std::vector<Edge>& aEdges);
    // Reorders the edges into a chain where each starts at the end of the previous one.
    static std::vector<Edge> SortEdges(const std::vector<Edge>& aEdges);
};
