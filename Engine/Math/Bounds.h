/*
 * Keeps an axis-aligned box as centre and half-size and derives its corners from them on demand.
 * Changes given as corners go through FromMinMax, which turns them back into that form, while
 * Expand alters the half-size directly. The containment and overlap tests count the faces as
 * inside, so boxes that only touch intersect.
 */
#pragma once
#include <array>
#include <limits>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "Engine/Math/Ray.h"

namespace Engine {

// Axis-aligned box as centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    // A default box is the single point at the origin, so encapsulating into it keeps the origin
    // inside.
    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }

    glm::vec3 GetSize() const { return extents * 2.0f; }
    glm::vec3 GetMin() const { return center - extents; }
    glm::vec3 GetMax() const { return center + extents; }
    void SetMinMax(const glm::vec3& mn, const glm::vec3& mx) { *this = FromMinMax(mn, mx); }

    bool Contains(const glm::vec3& p) const {
        const glm::vec3 mn = GetMin(), mx = GetMax();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    bool Intersects(const Bounds& o) const {
        const glm::vec3 a0 = GetMin(), a1 = GetMax(), b0 = o.GetMin(), b1 = o.GetMax();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // Grows the box to contain the point.
    void Encapsulate(const glm::vec3& p) { SetMinMax(glm::min(GetMin(), p), glm::max(GetMax(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.GetMin());
        Encapsulate(b.GetMax());
    }
    // Grows the size by `amount` on each axis (half on each side).
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
    void Expand(const glm::vec3& amount) { extents += amount * 0.5f; }
    glm::vec3 ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, GetMin(), GetMax()); }

    std::array<glm::vec3, 8> GetCorners() const {
        const glm::vec3 mn = GetMin(), mx = GetMax();
        // x changes fastest, then y, then z, so index 5 is max x, min y, max z.
        return {glm::vec3{mn.x, mn.y, mn.z}, {mx.x, mn.y, mn.z}, {mn.x, mx.y, mn.z}, {mx.x, mx.y, mn.z},
                {mn.x, mn.y, mx.z},          {mx.x, mn.y, mx.z}, {mn.x, mx.y, mx.z}, {mx.x, mx.y, mx.z}};
    }

    // Slab test. On a hit `distance` is where the ray enters (0 when it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const {
        // Starting at 0 rules out a box behind the ray.
        float tmin = 0.0f;
        float tmax = std::numeric_limits<float>::infinity();
        const glm::vec3 mn = GetMin(), mx = GetMax();
        for (int axis = 0; axis < 3; ++axis) {
            const float o = ray.origin[axis], d = ray.direction[axis];
            // A ray nearly parallel to this pair of faces can only hit if its origin lies between
            // them, and dividing by d would blow up.
            if (d > -1e-12f && d < 1e-12f) {
                if (o < mn[axis] || o > mx[axis]) return false;
                continue;
            }
            float t0 = (mn[axis] - o) / d, t1 = (mx[axis] - o) / d;
            // For faces at -1 and 1 and an origin of 5 with direction -1, t0 is 6 and t1 is 4; the
            // swap puts the entry first.
            if (t0 > t1) std::swap(t0, t1);
            tmin = t0 > tmin ? t0 : tmin;
            tmax = t1 < tmax ? t1 : tmax;
            if (tmin > tmax) return false;
        }
        distance = tmin;
        return true;
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace Engine
