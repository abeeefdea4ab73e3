#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Engine/Platform/Gpu/QuadBatch.h"

namespace Engine {
class Canvas;
class Image;
struct Rect;
class Runtime;
class SceneObject;
class Text;
class Texture2D;
class UIParticleRenderer;
struct UIDrawEffects;
}  // namespace Engine

namespace Engine::Platform {

class QuadBatch;
class TextureCache;

// Draws the UI canvases on top of the scene in the UI system's order (camera canvases, then
// overlays; sorting order, then hierarchy). Overlay canvases live in screen pixels, so the
// canvas scaler's fitting is what scales and letterboxes them. Rect masks clip through the
// scissor box (the batch breaks only where the box changes); canvas groups fade through each
// graphic's draw colour; grey, shine and soft masks go on every vertex.
class UIPass {
public:
    UIPass(TextureCache& textures, QuadBatch& batch) : textures_(textures), batch_(batch) {}

    void Draw(Runtime& runtime, glm::ivec2 drawableSize);
    std::size_t DrawnGraphics() const { return drawn_; }

private:
    // Sets the transform and viewport for the canvas; false when nothing of it can show.
    bool BeginCanvas(Canvas& canvas, glm::vec2 screenSize, glm::ivec2 drawableSize);
    // Applies the masks above the object; false when they clip everything away.
    bool ApplyMasks(const SceneObject* object, glm::ivec2 drawableSize);
    void DrawImage(Image& image);
    // Nine parts: the border keeps its size, the middle stretches.
    void DrawSliced(const Image& image, const Rect& r, const Texture2D& texture, const glm::mat4& m, const glm::vec4& color);
    void DrawText(Text& text);
    void DrawParticles(UIParticleRenderer& renderer);
    // Takes the graphic's effects for the vertices that follow.
    void BeginEffects(const UIDrawEffects& effects);
    QuadBatch::Vertex Decorate(QuadBatch::Vertex v) const;
    void SetScissor(bool enabled, glm::ivec4 box);

    TextureCache& textures_;
    QuadBatch& batch_;
    glm::mat4 viewProjection_{1.0f};
    glm::ivec4 viewport_{0};
    std::size_t drawn_ = 0;
    // The effects of the graphic being drawn.
    const UIDrawEffects* effects_ = nullptr;
    glm::vec2 shineDirection_{1.0f, 0.0f};
    float shineMin_ = 0.0f, shineSpan_ = 1.0f, shinePlace_ = 0.0f;
    bool scissorOn_ = false;
    glm::ivec4 scissor_{0};
};

}  // namespace Engine::Platform
