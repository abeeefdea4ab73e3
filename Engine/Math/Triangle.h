#pragma once
#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// A triangle a-b-c (counter-clockwise seen from the front) with the queries physics needs.
struct Triangle {
    glm::vec3 a{0.0f}, b{0.0f}, c{0.0f};

    glm::vec3 Normal() const {
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        return len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }

    // Two-sided ray test (origin o, direction d of any length). On a hit, t is the parameter
    // along d and (u, v) the weights of b and c (a's is 1 - u - v).
    bool Intersect(const glm::vec3& o, const glm::vec3& d, float& t, float& u, float& v) const {
        const glm::vec3 e1 = b - a, e2 = c - a;
        const glm::vec3 p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        if (det > -1e-12f && det < 1e-12f) return false;
        const float inv = 1.0f / det;
        const glm::vec3 s = o - a;
        u = glm::dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) return false;
        const glm::vec3 q = glm::cross(s, e1);
        v = glm::dot(d, q) * inv;
        if (v < 0.0f || u + v > 1.0f) return false;
        t = glm::dot(e2, q) * inv;
        return t >= 0.0f;
    }

    // Closest point of the triangle to p, with its barycentric weights (of a, b, c).
    glm::vec3 ClosestPoint(const glm::vec3& p, glm::vec3& bary) const {
        const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
        const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
        if (d1 <= 0.0f && d2 <= 0.0f) return bary = {1, 0, 0}, a;
        const glm::vec3 bp = p - b;
        const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
        if (d3 >= 0.0f && d4 <= d3) return bary = {0, 1, 0}, b;
        const float vc = d1 * d4 - d3 * d2;
        if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
            const float v = d1 / (d1 - d3);
            return bary = {1 - v, v, 0}, a + ab * v;
        }
        const glm::vec3 cp = p - c;
        const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
        if (d6 >= 0.0f && d5 <= d6) return bary = {0, 0, 1}, c;
        const float vb = d5 * d2 - d1 * d6;
        if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
            const float w = d2 / (d2 - d6);
            return bary = {1 - w, 0, w}, a + ac * w;
        }
        const float va = d3 * d6 - d5 * d4;
        if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
            const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
            return bary = {0, 1 - w, w}, b + (c - b) * w;
        }
        const float denom = 1.0f / (va + vb + vc);
        const float v = vb * denom, w = vc * denom;
        bary = {1 - v - w, v, w};
        return a + ab * v + ac * w;
    }
};

}  // namespace Engine
