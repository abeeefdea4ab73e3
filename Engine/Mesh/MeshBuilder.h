#pragma once
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Mesh/Mesh.h"

namespace Engine {

// Procedural meshes for content and tests. All are centred on the origin, with normals and
// texture coordinates 0..1.
class MeshBuilder {
public:
    // A rectangle in the XY plane facing -Z (towards a camera looking down +Z); uv (0,0) at -x,-y.
    static std::unique_ptr<Mesh> Quad(glm::vec2 size = {1.0f, 1.0f});
    // cellsX x cellsZ quads in the XZ plane facing +Y, (cellsX+1)(cellsZ+1) shared vertices;
    // uv (0,0) at -x,-z. Triangle 2k and 2k+1 form cell k (row-major along x).
    static std::unique_ptr<Mesh> Grid(int cellsX, int cellsZ, glm::vec2 size = {1.0f, 1.0f});
    // An axis-aligned box, four vertices per face so each face has its own normal and 0..1 uv.
    static std::unique_ptr<Mesh> Box(glm::vec3 size = {1.0f, 1.0f, 1.0f});
    // A disc in the XZ plane facing +Y.
    static std::unique_ptr<Mesh> Disc(float radius = 0.5f, int segments = 32);
    // A cylinder along Y with optional caps; the side's u runs around, v from bottom to top.
    static std::unique_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 32, bool caps = true);
};

}  // namespace Engine
