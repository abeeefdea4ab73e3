/*
 * Gathers runtime figures as text lines and draws them as a panel over the frame, in drawable
 * pixels with y pointing up. Draw lays out every glyph before it touches GL state, because the
 * background needs the width of the longest line and must be drawn beneath the text. Glyph atlas
 * rectangles stay in pixels during layout and are divided by the atlas size only when the quads
 * are emitted.
 */
#include "Engine/Platform/Gpu/DebugOverlay.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdio>

#include "Engine/Core/DebugValues.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Platform/Gpu/QuadBatch.h"
#include "Engine/Platform/Gpu/TextureCache.h"
#include "Engine/Platform/Gpu/Utf8Decode.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/FontLibrary.h"

namespace Engine::Platform {
namespace {

// Counts the transform itself and, by recursion, all its descendants: a root with two childless
// children gives 3.
std::size_t CountObjects(const Transform& t) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < t.GetChildCount(); ++i) n += CountObjects(*t.GetChild(i));
    return n;
}

}  // namespace

void DebugOverlay::HandleEvent(const SDL_Event& event) {
    // repeat is 0 only for the first key-down, so holding F1 toggles once instead of flickering.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F1) visible_ = !visible_;
}

std::vector<std::string> DebugOverlay::Lines(Runtime& runtime, double frameSeconds) const {
    std::size_t objects = 0;
    for (Scene* scene : runtime.GetScenes().GetLoadedScenes())
        for (SceneObject* root : scene->GetRootObjects()) objects += CountObjects(*root->GetTransform());
    // The tween service may be absent; the line then shows 0.
    const TweenManager* tweens = runtime.FindService<TweenManager>();
    char frame[64];
    // 0.02 s prints "Frame: 20.00 ms (50 fps)". A zero or negative time shows 0 fps instead of
    // dividing by it.
    std::snprintf(frame, sizeof frame, "Frame: %.2f ms (%.0f fps)", frameSeconds * 1000.0, frameSeconds > 0.0 ? 1.0 / frameSeconds : 0.0);
    std::vector<std::string> lines{frame, "Objects: " + std::to_string(objects),
                                   "Routines: " + std::to_string(runtime.GetRoutines().LiveCount()),
                                   "Tweens: " + std::to_string(tweens ? tweens->ActiveCount() : 0)};
    const DeviceInfo& device = runtime.GetService<DeviceInfo>();
    lines.push_back("Quality: " + std::to_string(device.GetQualityLevel()) + ", target " + std::to_string(device.GetTargetFrameRate()) +
                    " fps");
    for (const auto& [name, value] : DebugValues::All()) lines.push_back(name + ": " + value);
    return lines;
}

void DebugOverlay::Draw(Runtime& runtime, glm::ivec2 drawableSize, double frameSeconds) {
    if (!visible_) return;
    Font* font = runtime.GetService<FontLibrary>().GetDefault();
    if (!font) return;
    // Readable on small and high-DPI drawables alike.
    const int size = std::clamp(drawableSize.y / 48, 12, 40);
    const Font::Metrics metrics = font->GetMetrics(size);
    const float lineHeight = metrics.LineHeight();
    const std::vector<std::string> lines = Lines(runtime, frameSeconds);
    // A drawable 1080 pixels high gives size 22 and margin 11. Text starts two margins in: one
    // outside the panel, one inside it.
    const float margin = static_cast<float>(size) * 0.5f;

    struct Quad {
        glm::vec2 p0, p1, a0, a1;
    };
    std::vector<Quad> quads;
    float width = 0.0f;
    // Baselines run downwards from the top, so the first one sits an ascent below the inner
    // margin.
    float baseline = static_cast<float>(drawableSize.y) - margin * 2.0f - metrics.ascent;
    for (const std::string& line : lines) {
        float pen = margin * 2.0f;
        for (char32_t cp : DecodeUtf8(line)) {
            const Font::Glyph& g = font->GetGlyph(size, cp);
            // The glyph box is an offset from the pen on the baseline; p0 is its lower left corner
            // and p1 its upper right.
            quads.push_back({{pen + g.box.x, baseline + g.box.y}, {pen + g.box.x + g.box.width, baseline + g.box.y + g.box.height},
                             g.atlasRect.Min(), g.atlasRect.Max()});
            pen += g.advance;
        }
        // An absolute x, not a length: it already includes the left margins, so the panel's right
        // edge adds just one more.
        width = std::max(width, pen);
        baseline -= lineHeight;
    }
    const Texture2D* atlas = font->GetAtlas(size);
    if (!atlas) return;

    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a + 1 * (1 - a) = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_.Begin(glm::ortho(0.0f, static_cast<float>(drawableSize.x), 0.0f, static_cast<float>(drawableSize.y), -1.0f, 1.0f));
    const float top = static_cast<float>(drawableSize.y) - margin;
    // The loop leaves baseline one line too low, so lineHeight is added back to reach the last
    // line. The descent is added too, which counts on a negative value to make room below the
    // letters.
    const float bottom = baseline + lineHeight + metrics.descent - margin;
    const glm::vec3 panel[4] = {{margin, bottom, 0}, {margin, top, 0}, {width + margin, top, 0}, {width + margin, bottom, 0}};
    const glm::vec2 none[4] = {};
    batch_.SetTexture(textures_.White());
    batch_.AddQuad(panel, none, {0.0f, 0.0f, 0.0f, 0.6f});
    batch_.SetTexture(textures_.Get(atlas));
    const glm::vec2 atlasSize(static_cast<float>(atlas->GetWidth()), static_cast<float>(atlas->GetHeight()));
    for (const Quad& q : quads) {
        const glm::vec3 corners[4] = {{q.p0.x, q.p0.y, 0}, {q.p0.x, q.p1.y, 0}, {q.p1.x, q.p1.y, 0}, {q.p1.x, q.p0.y, 0}};
        const glm::vec2 a0 = q.a0 / atlasSize, a1 = q.a1 / atlasSize;
        const glm::vec2 uvs[4] = {{a0.x, a0.y}, {a0.x, a1.y}, {a1.x, a1.y}, {a1.x, a0.y}};
        batch_.AddQuad(corners, uvs, {1.0f, 1.0f, 1.0f, 1.0f});
    }
    // Must come before blending is turned off, so that quads still in the batch are blended. Depth
    // and scissor tests stay disabled afterwards; a later pass that needs them has to enable them
    // itself.
    batch_.Flush();
    glDisable(GL_BLEND);
}

}  // namespace Engine::Platform
