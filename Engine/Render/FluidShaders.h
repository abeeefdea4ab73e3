#pragma once
#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

namespace Engine {

// The built-in shaders of the grid fluid solver, one pass each, over square RGBA targets of the
// inputs' size (every input is sampled at the target's texel centres):
// - "Fluid/Advect": "_Field" sampled bilinearly (clamped) at uv - "_Timestep" x "_Rdx" x
//   "_Velocity".xy x "_Epsilon", times "_Dissipation".
// - "Fluid/Jacobi": ("_Pressure" left + right + bottom + top + "_Alpha" x "_Divergence") x "_Beta",
//   neighbours clamped at the border.
// - "Fluid/Divergence": "_Rdx" x ((right.x - left.x) + (top.y - bottom.y)) of "_Velocity" in x.
// - "Fluid/Gradient": "_Velocity".xy - "_Rdx" x (right - left, top - bottom) of "_Pressure".x.
// - "Fluid/Bounds": border texels are "_Scale" x their inner neighbour of "_Field" (the diagonal
//   one at corners), the others a copy of "_Field".
// - "Fluid/Splat": blends "_Color" over the target by "_Strength" x "_Timestep" x the falloff
//   around the segment "_CenterStart"-"_CenterEnd" with "_Radius" (a missing "_Strength" counts
//   as 1).
// - "Fluid/SplatVelocity": adds "_Strength" x "_Timestep" x falloff along the unit direction away
//   from the segment to the target's xy: a drop pushes the liquid outwards.
// - "Fluid/Normals": a normal map (0..1 encoded, alpha 1) from the alpha gradient of "_Color".
// - "Engine/Fill": "_Canvas" (transparent black when none; sampled bilinearly, any size) blended
//   towards "_Color" by "_Fill".
// Splats change only the texels within the radius and report that box.
class FluidShaders {
public:
    static constexpr const char* kAdvect = "Fluid/Advect";
    static constexpr const char* kJacobi = "Fluid/Jacobi";
    static constexpr const char* kDivergence = "Fluid/Divergence";
    static constexpr const char* kGradient = "Fluid/Gradient";
    static constexpr const char* kBounds = "Fluid/Bounds";
    static constexpr const char* kSplat = "Fluid/Splat";
    static constexpr const char* kSplatVelocity = "Fluid/SplatVelocity";
    static constexpr const char* kNormals = "Fluid/Normals";
    static constexpr const char* kFill = "Engine/Fill";

    // How steep the normals are for a unit alpha step across one texel pair.
    static constexpr float kNormalSlope = 2.0f;

    // Called once by the built-in shader registration.
    static void RegisterAll();

    // Squared distance of p from the segment a-b (texture coordinates) and the offset from its
    // nearest point, shared by both solver paths so they agree exactly.
    static float SegmentOffset2(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2& offset) {
        const glm::vec2 ab = b - a;
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        float t = len2 > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        offset = p - (a + ab * t);
        return offset.x * offset.x + offset.y * offset.y;
    }
    // Smooth bump over the squared distance: 1 on the segment, exactly 0 from the radius on.
    // Takes radius² and 1 / radius² (once per splat), so a texel needs no root and no division.
    static float Falloff2(float distance2, float radius2, float inverseRadius2) {
        if (!(distance2 < radius2)) return 0.0f;
        const float s = 1.0f - distance2 * inverseRadius2;
        return s * s;
    }
    // The texel box [x0, x1) x [y0, y1) a splat of this segment and radius can change on a
    // size x size grid, clipped; empty when nothing.
    static void SplatBox(glm::vec2 a, glm::vec2 b, float radius, int size, int& x0, int& y0, int& x1, int& y1) {
        const float n = static_cast<float>(size);
        const auto lo = [&](float v) { return std::clamp(static_cast<int>(std::floor(v * n - 0.5f)), 0, size); };
        const auto hi = [&](float v) { return std::clamp(static_cast<int>(std::ceil(v * n - 0.5f)) + 1, 0, size); };
        x0 = lo(std::min(a.x, b.x) - radius), x1 = hi(std::max(a.x, b.x) + radius);
        y0 = lo(std::min(a.y, b.y) - radius), y1 = hi(std::max(a.y, b.y) + radius);
        if (!(radius > 0.0f) || x1 <= x0 || y1 <= y0) x0 = y0 = x1 = y1 = 0;
    }
};

}  // namespace Engine
