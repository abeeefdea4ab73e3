/*
 * Generates shapes by appending vertices and indices to a local Builder, whose Finish moves the
 * arrays into a new Mesh. Shapes that take cell or segment counts check them before building
 * anything. Triangles a, b, c are ordered so that cross(b - a, c - a) points along the stored
 * normal. Box edges, cap rims and the cylinder seam repeat positions, because a vertex can carry
 * only one normal and one texture coordinate.
 */
#include "Engine/Mesh/MeshBuilder.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Engine {
namespace {
// Add grows v, n and uv together, so one index fits all three.
struct Builder {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;

    std::uint32_t Add(glm::vec3 p, glm::vec3 normal, glm::vec2 coord) {
        v.push_back(p), n.push_back(normal), uv.push_back(coord);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { t.insert(t.end(), {a, b, c}); }
    // Quad a-b-c-d counter-clockwise seen from the front.
    void QuadIdx(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) { Tri(a, b, c), Tri(a, c, d); }
    // Moves the arrays out, so it must be the last call on a builder.
    std::unique_ptr<Mesh> Finish(const char* name) {
        auto m = std::make_unique<Mesh>(name);
        m->SetData(std::move(v), std::move(t), std::move(uv), std::move(n));
        return m;
    }
};
// With two segments the rim points would lie on one line and enclose no area.
void CheckSegments(int segments) {
    if (segments < 3) throw std::invalid_argument("a round mesh needs at least 3 segments");
}
void AddDisc(Builder& b, float radius, float y, int segments, bool up) {
    const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const std::uint32_t centre = b.Add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
    // The rim has segments + 1 points, the last repeating the first, so p + 1 below needs no
    // wrap-around.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        // The unit circle is mapped into the 0..1 square: angle 0 gives (1, 0.5), a quarter turn
        // (0.5, 1).
        b.Add({c * radius, y, s * radius}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t p = first + static_cast<std::uint32_t>(i);
        // Angle grows from +X towards +Z, which is clockwise seen from +Y.
        if (up) b.Tri(centre, p + 1, p);
        else b.Tri(centre, p, p + 1);
    }
}
}  // namespace

std::unique_ptr<Mesh> MeshBuilder::Quad(glm::vec2 size) {
    Builder b;
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    // Seen from -Z, +x is to the right: (-x,-y), (+x,-y), (+x,+y), (-x,+y) is counter-clockwise.
    const auto a = b.Add({-h.x, -h.y, 0}, n, {0, 0}), c = b.Add({h.x, -h.y, 0}, n, {1, 0});
    const auto d = b.Add({h.x, h.y, 0}, n, {1, 1}), e = b.Add({-h.x, h.y, 0}, n, {0, 1});
    // cross(e - a, d - a) points to -Z, along n.
    b.QuadIdx(a, e, d, c);
    return b.Finish("Quad");
}

std::unique_ptr<Mesh> MeshBuilder::Grid(int cellsX, int cellsZ, glm::vec2 size) {
    if (cellsX < 1 || cellsZ < 1) throw std::invalid_argument("a grid needs at least one cell per side");
    Builder b;
    const glm::vec3 n(0.0f, 1.0f, 0.0f);
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            // The coordinate also places the vertex: with 2 cells and size.x = 4, x runs through
            // -2, 0 and 2.
            const glm::vec2 uv(static_cast<float>(x) / cellsX, static_cast<float>(z) / cellsZ);
            b.Add({(uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y}, n, uv);
        }
    }
    const auto row = static_cast<std::uint32_t>(cellsX + 1);
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            // A row has one vertex more than it has cells. With cellsX = 2, the cell at x = 0, z =
            // 1 starts at 3 and uses 3, 6, 7, 4.
            const std::uint32_t i = static_cast<std::uint32_t>(z) * row + static_cast<std::uint32_t>(x);
            // Seen from +Y with +X right, +Z points down the screen; this order faces +Y.
            b.QuadIdx(i, i + row, i + row + 1, i + 1);
        }
    }
    return b.Finish("Grid");
}

std::unique_ptr<Mesh> MeshBuilder::Box(glm::vec3 size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    // Each face: normal, and two axes u, v with cross(u, v) == normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const glm::vec3 n = f[0], u = f[1], v = f[2];
        // The products are per component, so each axis picks its own half size: size (2, 4, 6)
        // puts the +X face at x = 1 with du = (0, 0, -3) and dv = (0, 2, 0).
        const glm::vec3 c = n * h, du = u * h, dv = v * h;
        const auto a = b.Add(c - du - dv, n, {0, 0}), e = b.Add(c + du - dv, n, {1, 0});
        const auto g = b.Add(c + du + dv, n, {1, 1}), k = b.Add(c - du + dv, n, {0, 1});
        b.QuadIdx(a, e, g, k);
    }
    return b.Finish("Box");
}

std::unique_ptr<Mesh> MeshBuilder::Disc(float radius, int segments) {
    CheckSegments(segments);
    Builder b;
    AddDisc(b, radius, 0.0f, segments, true);
    return b.Finish("Disc");
}

std::unique_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments, bool caps) {
    CheckSegments(segments);
    Builder b;
    const float h = height * 0.5f;
    const std::uint32_t first = 0;
    // Step i adds vertices 2i (bottom) and 2i + 1 (top). The extra last pair repeats the first
    // position with u = 1; reusing the first pair would run the texture backwards across the last
    // segment.
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float a = 2.0f * std::numbers::pi_v<float> * u;
        const glm::vec3 n(std::cos(a), 0.0f, std::sin(a));
        b.Add({n.x * radius, -h, n.z * radius}, n, {u, 0});
        b.Add({n.x * radius, h, n.z * radius}, n, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t lo = first + 2 * static_cast<std::uint32_t>(i);
        b.QuadIdx(lo, lo + 1, lo + 3, lo + 2);
    }
    if (caps) {
        // Caps bring their own rim vertices, since their normals point along Y and not outwards.
        // With 32 segments that makes 66 side and 68 cap vertices.
        AddDisc(b, radius, h, segments, true);
        AddDisc(b, radius, -h, segments, false);
    }
    return b.Finish("Cylinder");
}

}  // namespace Engine
