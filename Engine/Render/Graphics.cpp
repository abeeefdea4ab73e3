/*
 * Runs shader passes over a render target and copies texels between textures. The material Blit
 * picks the pass, snapshots the source if it is also the target, runs the kernel, then marks and
 * returns the box the kernel reports. Both copying Blits and the snapshot go through CopyBox,
 * which chooses between raw rows, per-texel conversion and resampling.
 */
#include "Engine/Render/Graphics.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Engine/Core/Log.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RowParallel.h"
#include "Engine/Render/Texture2D.h"

namespace Engine {
namespace {

// Copies the texels of `box` (clipped to the target) from source: rows of raw storage when the
// textures match, else converting, resampling when the sizes differ.
void CopyBox(const Texture& source, Texture& target, const TexelRect& region) {
    const int w = target.GetWidth(), h = target.GetHeight();
    // Everything below uses unchecked access or raw offsets, so the clipping here is what keeps it
    // inside the storage.
    const TexelRect box = region.Clipped(w, h);
    if (box.IsEmpty()) return;
    const bool sameSize = source.GetWidth() == w && source.GetHeight() == h;
    if (sameSize && source.GetFormat() == target.GetFormat()) {
        const bool floats = IsFloatFormat(target.GetFormat());
        // Bytes per texel: formats that are not float take 4, a four-channel float format 16.
        const std::size_t unit = floats ? sizeof(float) * static_cast<std::size_t>(ChannelCount(target.GetFormat())) : 4;
        const auto* from = floats ? reinterpret_cast<const std::uint8_t*>(source.Floats().data()) : source.Bytes().data();
        auto* to = floats ? reinterpret_cast<std::uint8_t*>(target.Floats().data()) : target.Bytes().data();
        const std::size_t rowBytes = unit * static_cast<std::size_t>(box.Width());
        RowParallel::For(box.y0, box.y1, box.Width(), [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                // Rows are packed without padding. With w = 256, x0 = 3 and 4-byte texels, row 2
                // starts at (2 x 256 + 3) x 4 = 2060.
                const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(box.x0)) * unit;
                std::memcpy(to + at, from + at, rowBytes);
            }
        });
    } else if (sameSize) {
        RowParallel::For(box.y0, box.y1, box.Width(), [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = box.x0; x < box.x1; ++x) target.StoreUnchecked(x, y, source.TexelUnchecked(x, y));
        });
    } else {
        // Sampling happens at texel centres: in a target 4 wide, x = 0 reads at 0.125 and x = 3 at
        // 0.875. The coordinates span the full target, not the box, so a partial copy matches the
        // full one.
        const float iw = 1.0f / static_cast<float>(w), ih = 1.0f / static_cast<float>(h);
        RowParallel::For(box.y0, box.y1, box.Width(), [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const float v = (static_cast<float>(y) + 0.5f) * ih;
                for (int x = box.x0; x < box.x1; ++x)
                    target.StoreUnchecked(x, y, source.Sample({(static_cast<float>(x) + 0.5f) * iw, v}));
            }
        });
    }
    target.MarkChanged(box);
}

}  // namespace

TexelRect Graphics::Blit(const Texture* source, RenderTexture& target, const Material& material, int pass) {
    const Shader* shader = material.GetShader();
    if (shader == nullptr) {
        Log::Error("Material \"" + material.GetName() + "\" has no shader; nothing drawn", &material);
        return {};
    }
    // An out-of-range index throws here, before the target has been touched.
    const ShaderPass& p = shader->GetPass(pass);
    std::unique_ptr<Texture2D> snapshot;
    if (source == &target) {
        const TexelRect whole = TexelRect::Whole(target.GetWidth(), target.GetHeight());
        // The pass is asked with the live target as its source, before any copy exists. Without a
        // sourceReads callback the whole target is copied.
        const TexelRect reads = p.sourceReads ? p.sourceReads(PassContext{target, source, material}).Clipped(target.GetWidth(), target.GetHeight()) : whole;
        // With nothing to read, no snapshot is made and source goes on pointing at the target.
        if (!reads.IsEmpty()) {
            // The snapshot has the target's full size even for a small box, so texture coordinates
            // mean the same in both; only the texels inside `reads` are filled. Matching format
            // and size also put CopyBox on its raw row path.
            snapshot = std::make_unique<Texture2D>(target.GetWidth(), target.GetHeight(), target.GetFormat(), "BlitSource");
            snapshot->SetFilterMode(target.GetFilterMode());
            snapshot->SetWrapMode(target.GetWrapMode());
            CopyBox(target, *snapshot, reads);
            source = snapshot.get();
        }
    }
    // Built only now, so that the kernel sees the snapshot in place of the target.
    const PassContext context{target, source, material};
    p.kernel(context);
    // An unset region means the whole target, while a set but empty one means nothing changed.
    const TexelRect changed = context.changedRegion ? context.changedRegion->Clipped(target.GetWidth(), target.GetHeight())
                                                    : TexelRect::Whole(target.GetWidth(), target.GetHeight());
    target.MarkChanged(changed);
    return changed;
}

void Graphics::Blit(const Texture& source, Texture& target) {
    if (&source == &target) return;
    CopyBox(source, target, TexelRect::Whole(target.GetWidth(), target.GetHeight()));
}

void Graphics::Blit(const Texture& source, Texture& target, const TexelRect& region) {
    if (&source == &target) return;
    CopyBox(source, target, region);
}

void Graphics::Clear(Texture& target, const Color& color) { target.Fill(color); }

}  // namespace Engine
