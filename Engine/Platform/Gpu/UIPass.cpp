/*
 * Draws the UI system's sorted graphics as textured triangles through one shared batch. Draw walks
 * the list: a new root canvas goes through BeginCanvas, then each graphic passes ApplyMasks for
 * its scissor box and BeginEffects for its effects before a draw method adds its triangles.
 * ApplyMasks reads the viewport and matrix that BeginCanvas stored, and Decorate reads what
 * BeginEffects stored for each vertex, so that order must hold. Triangles wait in the batch, which
 * is why it is flushed before the viewport or the scissor changes.
 */
#include "Engine/Platform/Gpu/UIPass.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Platform/Gpu/QuadBatch.h"
#include "Engine/Platform/Gpu/TextureCache.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UICanvasSystem.h"
#include "Engine/UI/UIParticleRenderer.h"

namespace Engine::Platform {
namespace {

glm::vec4 ToUIVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Where a ray from `origin` along `dir` leaves the rectangle.
glm::vec2 RayToEdge(glm::vec2 origin, glm::vec2 dir, const Rect& r) {
    // Each axis gives the distance to the side the ray heads for, and the nearest wins. Components
    // within 1e-6 of zero are skipped: cos(pi/2) in floats is about -4e-8, and for an origin on
    // the left edge that would give a distance of 0 and collapse the ray onto its origin.
    const glm::vec2 mn = r.Min(), mx = r.Max();
    float t = std::numeric_limits<float>::max();
    if (dir.x > 1e-6f) t = std::min(t, (mx.x - origin.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (mn.x - origin.x) / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (mx.y - origin.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (mn.y - origin.y) / dir.y);
    return origin + dir * std::max(t, 0.0f);
}

// Centre of a radial fill and the angle (radians, counter-clockwise from +X) its sweep starts
// at; the sweep runs clockwise (negative) or counter-clockwise from there.
void RadialFrame(const Image& image, const Rect& r, glm::vec2& centre, float& from, float& sweep) {
    // The sweep comes out positive for each method; DrawImage puts the sign on it. Here the
    // direction only decides at which end of the range a quarter or half fill starts.
    const glm::vec2 mn = r.Min(), mx = r.Max(), mid = r.Center();
    const float pi = 3.14159265f;
    // The mask keeps the index inside the four-entry tables: an origin of 5 is read as 1.
    const int o = image.fillOrigin & 3;
    // For the corner and edge fills: the lower end of the angle range that lies inside.
    float low = 0.0f;
    switch (image.fillMethod) {
        // From each corner, the quarter turn from low to low + pi/2 points into the rectangle: at
        // the top left it runs from -pi/2 (down) to 0 (right).
        case FillMethod::Radial90: {
            const glm::vec2 corners[4] = {mn, {mn.x, mx.y}, mx, {mx.x, mn.y}};  // bl, tl, tr, br
            const float lows[4] = {0.0f, -pi * 0.5f, pi, pi * 0.5f};
            centre = corners[o];
            low = lows[o];
            sweep = pi * 0.5f;
            break;
        }
        // The same for half turns from the middle of an edge: at the left edge from -pi/2 (down)
        // through 0 to pi/2 (up).
        case FillMethod::Radial180: {
            const glm::vec2 edges[4] = {{mid.x, mn.y}, {mn.x, mid.y}, {mid.x, mx.y}, {mx.x, mid.y}};  // b, l, t, r
            const float lows[4] = {0.0f, -pi * 0.5f, pi, pi * 0.5f};
            centre = edges[o];
            low = lows[o];
            sweep = pi;
            break;
        }
        // A full circle lies inside whichever way it turns, so the start angle serves both
        // directions and the clockwise adjustment below is skipped.
        default: {
            const float starts[4] = {-pi * 0.5f, 0.0f, pi * 0.5f, pi};  // bottom, right, top, left
            centre = mid;
            from = starts[o];
            sweep = 2.0f * pi;
            return;
        }
    }
    // A clockwise fill starts at the upper end. Half of a quarter fill at the bottom left runs
    // from pi/2 down to pi/4, and counter-clockwise from 0 up to pi/4.
    from = image.fillClockwise ? low + sweep : low;
}

}  // namespace

// Turns depth testing and culling off and does not turn them on again, so a later pass that needs
// them must enable them itself.
void UIPass::Draw(Runtime& runtime, glm::ivec2 drawableSize) {
    drawn_ = 0;
    auto& ui = runtime.GetService<UICanvasSystem>();
    const glm::vec2 screen = ui.GetScreenSize();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target keeps it opaque: source
    // alpha 0.5 over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Canvas* current = nullptr;
    bool shown = false;
    // SetScissor skips GL calls when its remembered state already fits, so the flag and GL must
    // agree from the start.
    scissorOn_ = false;
    glDisable(GL_SCISSOR_TEST);
    for (const UIRaycastResult& entry : ui.CollectGraphics()) {
        Graphic* graphic = entry.graphic;
        if (!graphic || !graphic->IsActiveAndEnabled() || !entry.canvas) continue;
        Canvas* root = entry.canvas->GetRootCanvas();
        // Nested canvases share their root's setup. The flush comes first because waiting
        // triangles belong to the previous root's viewport and matrix; shown then holds until the
        // root changes again.
        if (root != current) {
            batch_.Flush();
            current = root;
            shown = BeginCanvas(*root, screen, drawableSize);
        }
        if (!shown) continue;
        if (!ApplyMasks(graphic->GetSceneObject(), drawableSize)) continue;
        BeginEffects(entry.effects);
        if (auto* image = dynamic_cast<Image*>(graphic)) DrawImage(*image);
        else if (auto* text = dynamic_cast<Text*>(graphic)) DrawText(*text);
        else if (auto* particles = dynamic_cast<UIParticleRenderer*>(graphic)) DrawParticles(*particles);
        else continue;
        // Counts graphics handed to a draw method, including those that turn out empty there and
        // add no triangles.
        ++drawn_;
    }
    // effects_ points into an entry of the collected list, so it must not outlive the loop.
    effects_ = nullptr;
    // The last triangles still need the current scissor box, viewport and blending, so they go out
    // before these are reset.
    batch_.Flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
}

bool UIPass::BeginCanvas(Canvas& canvas, glm::vec2 screenSize, glm::ivec2 drawableSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return false;
    // Screen pixels of the UI map onto the whole drawable.
    const glm::vec2 toDrawable = glm::vec2(drawableSize) / screenSize;
    if (const UICamera* cam = canvas.GetEffectiveCamera()) {
        const Rect& px = cam->pixelRect;
        // With a 960 x 540 UI screen on a 1920 x 1080 drawable the factor is 2: a camera rectangle
        // at x 100, 400 wide, becomes 200 and 800.
        viewport_ = {static_cast<int>(px.x * toDrawable.x), static_cast<int>(px.y * toDrawable.y),
                     static_cast<int>(px.width * toDrawable.x), static_cast<int>(px.height * toDrawable.y)};
        const float aspect = px.height > 0.0f ? px.width / px.height : 1.0f;
        // Keeps the canvas plane well inside the far plane: a distance of 100 gives 200, a
        // distance of 3 gives the minimum of 10.
        const float far = std::max(canvas.planeDistance * 2.0f, 10.0f);
        const glm::mat4 projection = cam->orthographic
                                         ? glm::ortho(-cam->orthographicSize * aspect, cam->orthographicSize * aspect,
                                                      -cam->orthographicSize, cam->orthographicSize, 0.01f, far)
                                         : glm::perspective(glm::radians(cam->fieldOfView), aspect, 0.01f, far);
        // The camera looks along +Z; GL cameras look down -Z.
        const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::mat4_cast(glm::inverse(cam->rotation)) *
                               glm::translate(glm::mat4(1.0f), -cam->position);
        // The view applies from right to left: move by the negated position, undo the rotation,
        // flip z. A point 5 units ahead of the camera ends up at z = -5, where GL projections
        // expect it.
        viewProjection_ = projection * view;
    } else {
        viewport_ = {0, 0, drawableSize.x, drawableSize.y};
        // World units are screen pixels here, with the origin at the bottom left. Points more than
        // 1000 units from z = 0 are clipped.
        viewProjection_ = glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1000.0f, 1000.0f);
    }
    // The casts above can bring a very small camera rectangle down to 0 pixels, which leaves
    // nothing to draw.
    if (viewport_.z <= 0 || viewport_.w <= 0) return false;
    glViewport(viewport_.x, viewport_.y, viewport_.z, viewport_.w);
    batch_.Begin(viewProjection_);
    return true;
}

bool UIPass::ApplyMasks(const SceneObject* object, glm::ivec2 drawableSize) {
    // The box starts as the canvas viewport, in drawable pixels. Each mask can only shrink it, so
    // nested masks intersect and their order does not matter.
    glm::vec2 mn(static_cast<float>(viewport_.x), static_cast<float>(viewport_.y));
    glm::vec2 mx = mn + glm::vec2(static_cast<float>(viewport_.z), static_cast<float>(viewport_.w));
    bool masked = false;
    // The walk starts at the object itself, so a mask also clips a graphic on its own object.
    for (const SceneObject* o = object; o; o = o->GetTransform()->GetParent() ? o->GetTransform()->GetParent()->GetSceneObject() : nullptr) {
        auto* mask = o->GetComponent<RectMask>();
        auto* rect = o->GetComponent<RectTransform>();
        if (!mask || !mask->IsActiveAndEnabled() || !rect) continue;
        // The bounds start inside out. If no corner passes the w test below they stay so, the box
        // becomes empty and the graphic is skipped.
        glm::vec2 cmn(std::numeric_limits<float>::max()), cmx(std::numeric_limits<float>::lowest());
        for (const glm::vec3& corner : rect->GetWorldCorners()) {
            const glm::vec4 clip = viewProjection_ * glm::vec4(corner, 1.0f);
            if (clip.w <= 1e-6f) continue;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // NDC -1..1 maps onto the viewport: with x 100 and width 800, an NDC x of 0 becomes
            // 100 + 0.5 * 800 = 500.
            const glm::vec2 p = glm::vec2(viewport_.x, viewport_.y) + (ndc + 1.0f) * 0.5f * glm::vec2(viewport_.z, viewport_.w);
            cmn = glm::min(cmn, p);
            cmx = glm::max(cmx, p);
        }
        // The scissor box is upright, so a rotated mask clips to the bounds of its projected
        // corners.
        mn = glm::max(mn, cmn);
        mx = glm::min(mx, cmx);
        masked = true;
    }
    if (!masked) {
        SetScissor(false, {});
        return true;
    }
    mn = glm::max(mn, glm::vec2(0.0f));
    mx = glm::min(mx, glm::vec2(drawableSize));
    // Returns before touching the scissor, so a graphic that is clipped away does not break the
    // batch.
    if (mx.x <= mn.x || mx.y <= mn.y) return false;
    SetScissor(true, {static_cast<int>(std::floor(mn.x)), static_cast<int>(std::floor(mn.y)), static_cast<int>(std::ceil(mx.x - mn.x)),
                      static_cast<int>(std::ceil(mx.y - mn.y))});
    return true;
}

void UIPass::SetScissor(bool enabled, glm::ivec4 box) {
    // The box matters only while the scissor is on. Neighbouring graphics under the same mask
    // therefore share a batch.
    if (enabled == scissorOn_ && (!enabled || box == scissor_)) return;
    // Triangles already waiting were added under the old box and must be drawn with it.
    batch_.Flush();
    scissorOn_ = enabled;
    scissor_ = box;
    if (!enabled) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.z, box.w);
}

void UIPass::BeginEffects(const UIDrawEffects& e) {
    // Keeps a pointer, so the effects must live until the graphic is drawn. Without a shine the
    // fields below keep old values; Decorate tests the same width and does not read them.
    effects_ = &e;
    if (e.shineWidth <= 0.0f) return;
    // The band sweeps across the shining rectangle along its angle: each vertex gets its place
    // on that sweep, 0 at the first corner the band reaches and 1 at the last.
    const float a = glm::radians(e.shineRotation);
    shineDirection_ = {std::cos(a), std::sin(a)};
    const glm::vec2 mn = e.shineRect.Min(), mx = e.shineRect.Max();
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (const glm::vec2 corner : {mn, glm::vec2(mn.x, mx.y), mx, glm::vec2(mx.x, mn.y)}) {
        // Projects the corner onto the sweep direction. At rotation 0 a rectangle from x -50 to 50
        // gives lo -50 and hi 50, so a vertex at x 0 gets place (0 + 50) / 100 = 0.5.
        const float d = glm::dot(corner, shineDirection_);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    shineMin_ = lo;
    // Decorate divides by the span; the lower limit keeps an empty rectangle from making that a
    // division by zero.
    shineSpan_ = std::max(hi - lo, 1e-4f);
    // 0 puts the band just before the start, 1 just past the end.
    shinePlace_ = -e.shineWidth * 0.5f + e.shineLocation * (1.0f + e.shineWidth);
}

QuadBatch::Vertex UIPass::Decorate(QuadBatch::Vertex v) const {
    const UIDrawEffects* e = effects_;
    // Without effects the vertex keeps the values it came with.
    if (e == nullptr) return v;
    v.effect.x = e->grey;
    if (e->shineWidth > 0.0f) {
        // Positions are already in world space here, while the shine rectangle is in local units,
        // so the vertex is taken back before it is measured.
        const glm::vec2 local(e->shineWorldToLocal * glm::vec4(v.position, 1.0f));
        v.effect.y = (glm::dot(local, shineDirection_) - shineMin_) / shineSpan_;
        v.effect.z = shinePlace_;
        v.effect.w = e->shineWidth;
        v.effect2.x = e->shineSoftness;
        v.effect2.y = e->shineBrightness;
        v.effect2.z = e->shineGloss;
    }
    // A negative fade means no soft mask; 0 still turns the mask on.
    if (e->maskFade >= 0.0f) {
        v.effect2.w = e->maskFade;
        const glm::vec2 mn = e->maskRect.Min(), mx = e->maskRect.Max();
        v.maskRect = {mn.x, mn.y, mx.x, mx.y};
        v.maskLocal = glm::vec2(e->maskWorldToLocal * glm::vec4(v.position, 1.0f));
    }
    return v;
}

void UIPass::DrawImage(Image& image) {
    const Rect r = image.GetDrawRect();
    // The vertex helper below divides by the rectangle's size, so an empty one has to stop here.
    if (r.width == 0.0f || r.height == 0.0f) return;
    const Texture2D* texture = image.sprite.texture.Get();
    Rect uvRect(0.0f, 0.0f, 1.0f, 1.0f);
    if (texture) {
        const Rect px = image.sprite.PixelRect();
        const glm::vec2 size(static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
        // Sprite pixels become texture fractions: x 64 and width 32 in a texture 256 wide give
        // 0.25 and 0.125. Without a texture the white texel is drawn, so only the colour shows.
        uvRect = Rect(px.x / size.x, px.y / size.y, px.width / size.x, px.height / size.y);
    }
    const glm::mat4 m = image.GetTransform()->GetLocalToWorldMatrix();
    const glm::vec2 rmn = r.Min(), rsz = r.Max() - r.Min();
    // Local point -> world, and its uv by where it lies in the draw rectangle.
    const auto vertex = [&](glm::vec2 p, const glm::vec4& color) {
        // The uv follows the position, so a partial fill cuts the picture instead of squeezing it.
        const glm::vec2 t = (p - rmn) / rsz;
        return Decorate({glm::vec3(m * glm::vec4(p, 0.0f, 1.0f)), {uvRect.x + t.x * uvRect.width, uvRect.y + t.y * uvRect.height}, color});
    };
    const glm::vec4 color = ToUIVec(image.GetDrawColor());
    batch_.SetTexture(textures_.Get(texture));
    if (image.type == ImageType::Sliced && texture != nullptr && image.sprite.HasBorder()) {
        DrawSliced(image, r, *texture, m, color);
        return;
    }
    // Types other than Filled count as full and take the plain quad below, as does a sliced image
    // without a border or texture.
    const float amount = image.type == ImageType::Filled ? image.GetFillAmount() : 1.0f;
    if (amount <= 0.0f) return;
    glm::vec2 mn = r.Min(), mx = r.Max();
    const bool linear = image.type == ImageType::Simple || image.fillMethod == FillMethod::Horizontal ||
                        image.fillMethod == FillMethod::Vertical || amount >= 1.0f;
    if (linear) {
        if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Horizontal) {
            // Origin 0 keeps the left side and moves the right one: a width of 100 at amount 0.25
            // ends 25 units in, at uv fraction 0.25. Other origins keep the right side.
            if (image.fillOrigin == 0) mx.x = mn.x + rsz.x * amount;
            else mn.x = mx.x - rsz.x * amount;
        } else if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Vertical) {
            if (image.fillOrigin == 0) mx.y = mn.y + rsz.y * amount;
            else mn.y = mx.y - rsz.y * amount;
        }
        const auto a = vertex(mn, color), b = vertex({mn.x, mx.y}, color), c = vertex(mx, color), d = vertex({mx.x, mn.y}, color);
        batch_.AddTriangle(a, b, c);
        batch_.AddTriangle(a, c, d);
        return;
    }
    glm::vec2 centre;
    float from = 0.0f, sweep = 0.0f;
    RadialFrame(image, r, centre, from, sweep);
    // Half of a full circle spans 3.14 radians and gets ceil(62.8) = 63 steps; tiny fills still
    // get 4.
    const float span = sweep * amount * (image.fillClockwise ? -1.0f : 1.0f);
    // Steps fine enough that the fan follows the rectangle's edges closely.
    const int steps = std::max(4, static_cast<int>(std::ceil(std::abs(span) / 0.05f)));
    glm::vec2 previous = RayToEdge(centre, {std::cos(from), std::sin(from)}, r);
    for (int i = 1; i <= steps; ++i) {
        const float a = from + span * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 next = RayToEdge(centre, {std::cos(a), std::sin(a)}, r);
        // The winding depends on the fill direction; both show because Draw turns culling off.
        batch_.AddTriangle(vertex(centre, color), vertex(previous, color), vertex(next, color));
        previous = next;
    }
}

void UIPass::DrawSliced(const Image& image, const Rect& r, const Texture2D& texture, const glm::mat4& m, const glm::vec4& color) {
    const glm::vec4 b = image.sprite.border;  // left, bottom, right, top
    const Rect px = image.sprite.PixelRect();
    const glm::vec2 mn = r.Min(), mx = r.Max(), size = mx - mn;
    // Borders keep their pixel size unless the rectangle is too small for both sides.
    const float sx = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1.0f;
    // Borders of 20 + 20 in a size of 30 scale by 0.75 to 15 each, which leaves the middle no
    // room.
    const float sy = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1.0f;
    const float xs[4] = {mn.x, mn.x + b.x * sx, mx.x - b.z * sx, mx.x};
    const float ys[4] = {mn.y, mn.y + b.y * sy, mx.y - b.w * sy, mx.y};
    const float w = static_cast<float>(texture.GetWidth()), h = static_cast<float>(texture.GetHeight());
    // The uv cuts use the unscaled border, so a shrunken border shows its whole picture, only
    // smaller. Each axis has four cuts, which bound three columns or rows.
    const float us[4] = {px.x / w, (px.x + b.x) / w, (px.x + px.width - b.z) / w, (px.x + px.width) / w};
    const float vs[4] = {px.y / h, (px.y + b.y) / h, (px.y + px.height - b.w) / h, (px.y + px.height) / h};
    const auto vertex = [&](int i, int j) {
        return Decorate({glm::vec3(m * glm::vec4(xs[i], ys[j], 0.0f, 1.0f)), {us[i], vs[j]}, color});
    };
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Parts without area, such as the side of a zero border or a middle squeezed out, are
            // skipped.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            batch_.AddTriangle(vertex(i, j), vertex(i, j + 1), vertex(i + 1, j + 1));
            batch_.AddTriangle(vertex(i, j), vertex(i + 1, j + 1), vertex(i + 1, j));
        }
    }
}

void UIPass::DrawText(Text& text) {
    if (text.text.empty()) return;
    const Text::Layout layout = text.ComputeLayout();
    const Texture2D* atlas = text.GetAtlasTexture();
    if (!atlas || layout.quads.empty()) return;
    const glm::vec2 atlasSize(static_cast<float>(atlas->GetWidth()), static_cast<float>(atlas->GetHeight()));
    const glm::mat4 m = text.GetTransform()->GetLocalToWorldMatrix();
    const auto at = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    const glm::vec4 color = ToUIVec(text.GetDrawColor());
    batch_.SetTexture(textures_.Get(atlas));
    for (const Text::GlyphQuad& q : layout.quads) {
        const glm::vec2 p0 = q.position.Min(), p1 = q.position.Max();
        // Atlas pixels become fractions: a glyph from x 128 to 160 in an atlas 512 wide gets 0.25
        // to 0.3125.
        const glm::vec2 a0 = q.atlasRect.Min() / atlasSize, a1 = q.atlasRect.Max() / atlasSize;
        const QuadBatch::Vertex v[4] = {Decorate({at(p0.x, p0.y), {a0.x, a0.y}, color}), Decorate({at(p0.x, p1.y), {a0.x, a1.y}, color}),
                                        Decorate({at(p1.x, p1.y), {a1.x, a1.y}, color}), Decorate({at(p1.x, p0.y), {a1.x, a0.y}, color})};
        batch_.AddTriangle(v[0], v[1], v[2]);
        batch_.AddTriangle(v[0], v[2], v[3]);
    }
}

void UIPass::DrawParticles(UIParticleRenderer& renderer) {
    const ParticleSystem* system = renderer.GetParticleSystem();
    if (system == nullptr || system->GetParticleCount() == 0) return;
    const Texture2D* texture = renderer.sprite.texture.Get();
    Rect uvRect(0.0f, 0.0f, 1.0f, 1.0f);
    if (texture) {
        const Rect px = renderer.sprite.PixelRect();
        const glm::vec2 size(static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
        uvRect = Rect(px.x / size.x, px.y / size.y, px.width / size.x, px.height / size.y);
    }
    batch_.SetTexture(textures_.Get(texture));
    // Canvas units: sizes scale with the particle object's world scale, as its positions do.
    const glm::mat4 m = renderer.GetTransform()->GetLocalToWorldMatrix();
    // The matrix columns are the object's x and y axes in world space with their scale, so at
    // scale 3 a particle of size 2 is 6 units wide.
    const glm::vec3 right(m[0]), up(m[1]);
    const glm::vec4 tint = ToUIVec(renderer.GetDrawColor());
    const glm::vec2 u0 = uvRect.Min(), u1 = uvRect.Max();
    for (const ParticleSystem::Particle& p : system->GetParticles()) {
        // This is already a world position, so the matrix must not be applied to it again.
        const glm::vec3 c = system->GetWorldPosition(p);
        const float h = p.size * 0.5f;
        const float s = std::sin(p.rotation.z), co = std::cos(p.rotation.z);
        // Half-edge vectors turned by the particle's z rotation, in radians: after a quarter turn
        // dx points along up and dy along minus right.
        const glm::vec3 dx = (right * co + up * s) * h, dy = (up * co - right * s) * h;
        const glm::vec4 color = glm::vec4(p.color.r, p.color.g, p.color.b, p.color.a) * tint;
        const QuadBatch::Vertex v[4] = {Decorate({c - dx - dy, {u0.x, u0.y}, color}), Decorate({c - dx + dy, {u0.x, u1.y}, color}),
                                        Decorate({c + dx + dy, {u1.x, u1.y}, color}), Decorate({c + dx - dy, {u1.x, u0.y}, color})};
        batch_.AddTriangle(v[0], v[1], v[2]);
        batch_.AddTriangle(v[0], v[2], v[3]);
    }
}

}  // namespace Engine::Platform
