#include "Scripts/BrushLD.h"

#include <algorithm>
#include <cmath>

#include "Corvel/ScratchAndPaint/BrushShaders.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Render/Graphics.h"

ENGINE_CONTENT_TYPE(BrushLD) { type.Base<Ombrix::Corvel::ScratchAndPaint::Brush>(); }

void BrushLD::StampOnto(Engine::RenderTexture& target) {
    if (!StampSolidDot(target)) Engine::Graphics::Blit(nullptr, target, *paintMaterial, 0);
}

void BrushLD::RefreshShape(const Engine::Texture* brush) {
    if (brush == nullptr || (brush == shapeOf_ && brush->GetVersion() == shapeVersion_ && !shape_.empty())) return;
    constexpr int n = kShapeTableSize;
    shape_.resize(static_cast<std::size_t>(n) * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const glm::vec2 uv((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
            shape_[static_cast<std::size_t>(y) * n + x] = brush->Sample(uv).a;
        }
    }
    shapeOf_ = brush;
    shapeVersion_ = brush->GetVersion();
}

bool BrushLD::StampSolidDot(Engine::RenderTexture& target) {
    const Engine::Shader* shader = paintMaterial->GetShader();
    if (shader == nullptr || shader->GetName() != Ombrix::Corvel::ScratchAndPaint::BrushShaders::kPaintBlend) return false;
    const Engine::StampKernel::Params p = Engine::StampKernel::FromMaterial(*paintMaterial);
    if (target.GetFormat() != Engine::TextureFormat::RGBA8 || p.canvas != nullptr || p.stencil != nullptr || p.from != p.to ||
        !(p.opacity >= 1.0f) || !(p.maxOpacity >= 1.0f)) {
        return false;
    }
    if (p.paint != nullptr && (p.paint->GetWidth() != 1 || p.paint->GetHeight() != 1)) return false;
    Engine::Color c = p.paintColor;
    if (p.paint != nullptr) {
        const Engine::Color t = p.paint->GetPixel(0, 0);
        c = Engine::Color(c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a);
    }
    if (!(c.a >= 1.0f)) return false;
    const int w = target.GetWidth(), h = target.GetHeight();
    const Engine::TexelRect box = Engine::StampKernel::ChangedRegion(p, w, h);
    if (box.IsEmpty()) return true;
    RefreshShape(p.brush);
    const bool shaped = p.brush != nullptr;
    const float r = p.radius, r2 = r * r, rimStart = r * 0.75f;
    const float iw = 1.0f / static_cast<float>(w), ih = 1.0f / static_cast<float>(h);
    const float inv = static_cast<float>(kShapeTableSize) * 0.5f / r;
    const float paint[3] = {std::clamp(c.r, 0.0f, 1.0f) * 255.0f, std::clamp(c.g, 0.0f, 1.0f) * 255.0f,
                            std::clamp(c.b, 0.0f, 1.0f) * 255.0f};
    std::uint8_t* bytes = target.Bytes().data();
    for (int y = box.y0; y < box.y1; ++y) {
        const float dy = (static_cast<float>(y) + 0.5f) * ih - p.from.y;
        std::uint8_t* row = bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        const int ty = std::clamp(static_cast<int>((dy * inv) + kShapeTableSize * 0.5f), 0, kShapeTableSize - 1);
        for (int x = box.x0; x < box.x1; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) * iw - p.from.x;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= r2) continue;
            float a;
            if (shaped) {
                const int tx = std::clamp(static_cast<int>((dx * inv) + kShapeTableSize * 0.5f), 0, kShapeTableSize - 1);
                a = shape_[static_cast<std::size_t>(ty) * kShapeTableSize + tx];
            } else {
                const float k = std::clamp((std::sqrt(d2) - rimStart) / (r - rimStart), 0.0f, 1.0f);
                a = 1.0f - k * k * (3.0f - 2.0f * k);
            }
            if (a <= 0.0f) continue;
            std::uint8_t* texel = row + static_cast<std::size_t>(x) * 4;
            for (int ch = 0; ch < 3; ++ch) {
                const float d = texel[ch];
                texel[ch] = static_cast<std::uint8_t>(d + (paint[ch] - d) * a + 0.5f);
            }
            const float da = texel[3];
            texel[3] = static_cast<std::uint8_t>(da + (255.0f - da) * a + 0.5f);
        }
    }
    target.MarkChanged(box);
    return true;
}
