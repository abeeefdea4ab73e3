#pragma once
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine::Platform {

class GlProgram;

// Streams textured, coloured triangles (lines, sprites, text, UI, the overlay) and draws them
// in as few calls as the texture changes allow. Call Flush before changing GL state. UI effects
// ride on each vertex (grey, shine band, soft mask), so effected graphics batch with plain ones.
class QuadBatch {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
        // Grey factor, the vertex's place across the shine's sweep (0..1), the band's place on
        // it, the band's width (0: no shine).
        glm::vec4 effect{0.0f};
        // Shine softness, brightness and gloss; the soft mask's fade width (negative: no mask).
        glm::vec4 effect2{1.0f, 0.0f, 0.0f, -1.0f};
        glm::vec4 maskRect{0.0f};   // the soft mask's rectangle (min x, min y, max x, max y), its own space
        glm::vec2 maskLocal{0.0f};  // this vertex in the soft mask's space
    };

    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts drawing with a transform to clip space.
    void Begin(const glm::mat4& viewProjection);
    void SetTexture(unsigned texture);
    // Corners in order bottom-left, top-left, top-right, bottom-right, with matching uvs.
    void AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color);
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Flush();

    std::size_t DrawCalls() const { return drawCalls_; }

private:
    std::unique_ptr<GlProgram> program_;
    int uViewProjection_ = -1;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    // Quads show a texture's own area: clamped whatever the texture's wrap mode.
    unsigned clampSampler_ = 0;
    unsigned texture_ = 0;
    glm::mat4 viewProjection_{1.0f};
    std::vector<Vertex> vertices_;
    std::size_t drawCalls_ = 0;
};

}  // namespace Engine::Platform
