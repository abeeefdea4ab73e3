/*
 * Finds where a unit-direction ray first meets a sphere, capsule, box or triangle, the last two
 * optionally grown by a radius. The grown shapes are built from simpler ones: a capsule is a
 * cylinder side plus two spheres, and a rounded box or triangle is a set of flat faces plus
 * capsules along its edges. Each part is tested on its own and the smallest distance wins. Starts
 * inside the grown shape are rejected beforehand, because the separate parts would otherwise
 * report their inner boundaries as hits.
 */
#include "Engine/Physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Engine {
namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
}

bool ShapeQueries::RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& centre, float radius, float& t,
                             glm::vec3& normal) {
    // With a unit direction the hit solves t² + 2bt + c = 0. From x = -5 along +x at a unit sphere
    // in the origin, b is -5, c is 24 and disc is 1, so t is 4.
    const glm::vec3 m = o - centre;
    const float c = glm::dot(m, m) - radius * radius;
    // A start on the surface counts as inside and gives no hit.
    if (c <= 0.0f) return false;
    const float b = glm::dot(m, d);
    // The start is outside at this point, so a ray heading away from the centre cannot hit.
    if (b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    normal = glm::normalize(o + d * t - centre);
    return true;
}

glm::vec3 ShapeQueries::ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of zero length has no direction to project on, and the division below would be by
    // zero.
    if (len2 <= 0.0f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

bool ShapeQueries::RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, float radius,
                              float& t, glm::vec3& normal) {
    const glm::vec3 inside = ClosestPointOnSegment(o, a, b);
    if (glm::dot(o - inside, o - inside) <= radius * radius) return false;
    float best = kInf;
    glm::vec3 bestN(0.0f);
    // The cylinder part: |(o + d t - a) x axis| = radius, with the foot inside the segment.
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 > 0.0f) {
        const glm::vec3 axis = ab / std::sqrt(len2);
        const glm::vec3 m = o - a;
        // Removing the parts along the axis leaves a flat circle problem, with the quadratic's
        // coefficients qa, 2qb and qc.
        const glm::vec3 dp = d - axis * glm::dot(d, axis), mp = m - axis * glm::dot(m, axis);
        const float qa = glm::dot(dp, dp), qb = glm::dot(dp, mp), qc = glm::dot(mp, mp) - radius * radius;
        // A ray parallel to the axis cannot cross the side from outside, so only the end spheres
        // are left, and the division by qa is avoided.
        if (qa > 1e-12f) {
            const float disc = qb * qb - qa * qc;
            if (disc >= 0.0f) {
                const float tc = (-qb - std::sqrt(disc)) / qa;
                if (tc >= 0.0f) {
                    const glm::vec3 p = o + d * tc;
                    const float s = glm::dot(p - a, axis);
                    // Beyond the segment's ends the endless cylinder is not part of the capsule,
                    // so the spheres decide there. Comparing squares saves a root.
                    if (s >= 0.0f && s * s <= len2) {
                        best = tc;
                        bestN = glm::normalize(p - (a + axis * s));
                    }
                }
            }
        }
    }
    float ts;
    glm::vec3 ns;
    if (RaySphere(o, d, a, radius, ts, ns) && ts < best) best = ts, bestN = ns;
    if (RaySphere(o, d, b, radius, ts, ns) && ts < best) best = ts, bestN = ns;
    if (best == kInf) return false;
    t = best, normal = bestN;
    return true;
}

bool ShapeQueries::RayAabb(const glm::vec3& o, const glm::vec3& d, const glm::vec3& mn, const glm::vec3& mx, float& t,
                           glm::vec3& normal) {
    // Starting tmin at zero discards a box behind the ray: its tmax is negative and falls below
    // tmin.
    float tmin = 0.0f, tmax = kInf;
    int axisHit = -1;
    float sign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            // A ray parallel to this pair of planes never crosses them, so it must already start
            // between them.
            if (o[axis] < mn[axis] || o[axis] > mx[axis]) return false;
            continue;
        }
        const float inv = 1.0f / d[axis];
        float t0 = (mn[axis] - o[axis]) * inv, t1 = (mx[axis] - o[axis]) * inv;
        float s = -1.0f;
        // Moving in the positive direction enters through the minimum face, whose normal is -1; a
        // swap means the maximum face comes first. From x = -3 along +x at a box from -1 to 1, t
        // is 2 with normal -1.
        if (t0 > t1) std::swap(t0, t1), s = 1.0f;
        if (t0 > tmin) tmin = t0, axisHit = axis, sign = s;
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return false;
    }
    if (axisHit < 0) return false;  // started inside
    t = tmin;
    normal = glm::vec3(0.0f);
    normal[axisHit] = sign;
    return true;
}

bool ShapeQueries::RayRoundedBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, float radius, float& t,
                                 glm::vec3& normal) {
    if (radius <= 0.0f) return RayAabb(o, d, -h, h, t, normal);
    // q runs from the start to the nearest point of the sharp box; within radius of it, the start
    // lies inside the rounded one.
    const glm::vec3 q = glm::clamp(o, -h, h) - o;
    if (glm::dot(q, q) <= radius * radius) return false;
    float best = kInf;
    glm::vec3 bestN(0.0f);
    float ti;
    glm::vec3 ni;
    // Faces: the box grown along one axis at a time.
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 g = h;
        g[axis] += radius;
        if (RayAabb(o, d, -g, g, ti, ni) && ti < best) best = ti, bestN = ni;
    }
    // Edges (and with them the corners): capsules along the twelve edges.
    for (int axis = 0; axis < 3; ++axis) {
        // u and v are the other two axes, and their four sign pairs pick the edges parallel to
        // this axis.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int su = -1; su <= 1; su += 2) {
            for (int sv = -1; sv <= 1; sv += 2) {
                glm::vec3 a(0.0f);
                a[u] = h[u] * static_cast<float>(su), a[v] = h[v] * static_cast<float>(sv);
                glm::vec3 b = a;
                a[axis] = -h[axis], b[axis] = h[axis];
                if (RayCapsule(o, d, a, b, radius, ti, ni) && ti < best) best = ti, bestN = ni;
            }
        }
    }
    if (best == kInf) return false;
    t = best, normal = bestN;
    return true;
}

bool ShapeQueries::RayRoundedTriangle(const glm::vec3& o, const glm::vec3& d, const Triangle& tri, float radius, float& t,
                                      glm::vec3& normal) {
    if (radius > 0.0f) {
        glm::vec3 bary;
        const glm::vec3 q = tri.ClosestPoint(o, bary);
        if (glm::dot(o - q, o - q) <= radius * radius) return false;
    }
    const glm::vec3 n = tri.Normal();
    float best = kInf;
    glm::vec3 bestN(0.0f);
    float ti, u, v;
    // The two faces of the slab, offset along the normal.
    for (float side : {1.0f, -1.0f}) {
        // At radius 0 both passes test the same triangle, and the strict comparison keeps the
        // first one's normal.
        const glm::vec3 off = n * (radius * side);
        const Triangle shifted{tri.a + off, tri.b + off, tri.c + off};
        if (shifted.Intersect(o, d, ti, u, v) && ti < best) best = ti, bestN = n * side;
    }
    if (radius > 0.0f) {
        const glm::vec3* corners[3] = {&tri.a, &tri.b, &tri.c};
        glm::vec3 ni;
        for (int e = 0; e < 3; ++e) {
            if (RayCapsule(o, d, *corners[e], *corners[(e + 1) % 3], radius, ti, ni) && ti < best) best = ti, bestN = ni;
        }
    } else if (best < kInf && glm::dot(bestN, d) > 0.0f) {
        bestN = -bestN;  // a plain ray reports the face it meets
    }
    if (best == kInf) return false;
    if (radius > 0.0f && glm::dot(bestN, d) > 0.0f) bestN = -bestN;
    t = best, normal = bestN;
    return true;
}

}  // namespace Engine
