#pragma once
#include <glm/vec2.hpp>

namespace Engine {

// A 2D rectangle from its minimum corner (x, y) and size. Negative sizes are allowed and
// mean the rectangle extends the other way; containment uses the normalised box.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(const glm::vec2& mn, const glm::vec2& mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }

    constexpr glm::vec2 Min() const { return {width >= 0 ? x : x + width, height >= 0 ? y : y + height}; }
    constexpr glm::vec2 Max() const { return {width >= 0 ? x + width : x, height >= 0 ? y + height : y}; }
    constexpr glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr glm::vec2 Size() const { return {width, height}; }

    constexpr bool Contains(const glm::vec2& p) const {
        const glm::vec2 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x < mx.x && p.y >= mn.y && p.y < mx.y;
    }
    constexpr bool Overlaps(const Rect& o) const {
        const glm::vec2 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        return b1.x > a0.x && b0.x < a1.x && b1.y > a0.y && b0.y < a1.y;
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
