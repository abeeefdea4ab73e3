#include "Engine/Render/Graphics.h"

#include <algorithm>
#include <memory>

#include "Engine/Core/Log.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RowParallel.h"
#include "Engine/Render/Texture2D.h"

namespace Engine {

void Graphics::Blit(const Texture* source, RenderTexture& target, const Material& material, int pass) {
    const Shader* shader = material.GetShader();
    if (shader == nullptr) {
        Log::Error("Material \"" + material.GetName() + "\" has no shader; nothing drawn", &material);
        return;
    }
    const ShaderPass& p = shader->GetPass(pass);
    std::unique_ptr<Texture2D> snapshot;
    if (source == &target) {
        snapshot = std::make_unique<Texture2D>(target.GetWidth(), target.GetHeight(), target.GetFormat(), "BlitSource");
        snapshot->Bytes() = target.Bytes();
        snapshot->Floats() = target.Floats();
        snapshot->SetFilterMode(target.GetFilterMode());
        snapshot->SetWrapMode(target.GetWrapMode());
        source = snapshot.get();
    }
    p.kernel(PassContext{target, source, material});
    target.MarkChanged();
}

void Graphics::Blit(const Texture& source, Texture& target) {
    if (&source == &target) return;
    const int w = target.GetWidth(), h = target.GetHeight();
    if (source.GetWidth() == w && source.GetHeight() == h && source.GetFormat() == target.GetFormat()) {
        target.Bytes() = source.Bytes();
        target.Floats() = source.Floats();
    } else if (source.GetWidth() == w && source.GetHeight() == h) {
        RowParallel::For(0, h, w, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < w; ++x) target.StoreUnchecked(x, y, source.TexelUnchecked(x, y));
        });
    } else {
        const float iw = 1.0f / static_cast<float>(w), ih = 1.0f / static_cast<float>(h);
        RowParallel::For(0, h, w, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const float v = (static_cast<float>(y) + 0.5f) * ih;
                for (int x = 0; x < w; ++x) target.StoreUnchecked(x, y, source.Sample({(static_cast<float>(x) + 0.5f) * iw, v}));
            }
        });
    }
    target.MarkChanged();
}

void Graphics::Clear(Texture& target, const Color& color) { target.Fill(color); }

}  // namespace Engine
