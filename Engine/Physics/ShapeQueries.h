#pragma once
#include <glm/vec3.hpp>

#include "Engine/Math/Triangle.h"

namespace Engine {

// Ray tests against primitive shapes in world space, shared by colliders and sphere casts
// (a sphere cast is a ray against the shape grown by the sphere's radius). Rays have a unit
// direction; `t` is the distance along it, `normal` the outward unit normal at the hit.
// A ray starting inside a solid shape does not hit it.
class ShapeQueries {
public:
    static bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& centre, float radius, float& t,
                          glm::vec3& normal);
    // Capsule: the segment a-b grown by radius.
    static bool RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, float radius,
                           float& t, glm::vec3& normal);
    // Axis-aligned box [mn, mx] in the ray's own frame.
    static bool RayAabb(const glm::vec3& o, const glm::vec3& d, const glm::vec3& mn, const glm::vec3& mx, float& t,
                        glm::vec3& normal);
    // Box of half-size h centred at the origin, grown by radius (rounded edges and corners).
    static bool RayRoundedBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, float radius, float& t,
                              glm::vec3& normal);
    // Triangle grown by radius (two-sided slab plus edge capsules). Radius 0 is a plain ray test.
    static bool RayRoundedTriangle(const glm::vec3& o, const glm::vec3& d, const Triangle& tri, float radius, float& t,
                                   glm::vec3& normal);
    static glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
};

}  // namespace Engine
