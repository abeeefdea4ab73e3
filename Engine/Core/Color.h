/*
 * Holds a colour as four plain floats and converts to and from glm::vec4 in r, g, b, a order; no
 * function here clamps, so out-of-range components pass through.
 */
#pragma once
#include <glm/vec4.hpp>

namespace Engine {

// Linear RGBA colour, components nominally 0..1.
struct Color {
    // A default-constructed colour is opaque black, not transparent.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }

    // Alpha blends like the other channels, and t is not limited to 0..1: Black to White at 1.5
    // gives r = 1.5.
    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    // Exact float comparison per component, so a NaN makes a colour unequal to itself.
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace Engine
