/*
 * Lends out render textures and takes them back by flipping a flag on their entry. Get searches
 * the entries for a free match before it creates one, and ReleaseUnused is what shrinks the list.
 */
#include "Engine/Render/RenderTexturePool.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Render/TextureFormatSupport.h"

namespace Engine {

RenderTexturePool::RenderTexturePool(Runtime&) {}
RenderTexturePool::~RenderTexturePool() = default;

RenderTexture* RenderTexturePool::Get(int width, int height, TextureFormat format) {
    // Match on the format the texture really gets, so a fallback texture is reused too.
    const TextureFormat actual = TextureFormatSupport::IsSupported(format) ? format : TextureFormat::RGBA8;
    for (Entry& e : entries_) {
        RenderTexture& t = *e.texture;
        if (!e.inUse && t.GetWidth() == width && t.GetHeight() == height && t.GetFormat() == actual) {
            e.inUse = true;
            t.SetFilterMode(FilterMode::Bilinear);
            t.SetWrapMode(WrapMode::Clamp);
            return &t;
        }
    }
    // Passes the requested format, not the fallback, so that the constructor logs its warning;
    // reusing an entry logs nothing.
    auto texture = std::make_unique<RenderTexture>(width, height, format, "TempBuffer");
    texture->temporary_ = true;
    RenderTexture* raw = texture.get();
    // The entry owns the texture through a pointer, so raw stays valid when the vector grows.
    entries_.push_back({std::move(texture), true});
    return raw;
}

void RenderTexturePool::Release(RenderTexture* texture) {
    if (texture == nullptr) return;
    for (Entry& e : entries_) {
        if (e.texture.get() != texture) continue;
        // A second release must not go unnoticed, since the texture may be lent to someone else by
        // then.
        if (!e.inUse) {
            Log::Error("Temporary render texture released twice", texture);
            return;
        }
        e.inUse = false;
        return;
    }
    Log::Error("Released a render texture that is not a temporary one", texture);
}

void RenderTexturePool::ReleaseUnused() {
    // Pointers to released textures dangle after this; those still in use are untouched.
    std::erase_if(entries_, [](const Entry& e) { return !e.inUse; });
}

std::size_t RenderTexturePool::FreeCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.inUse; }));
}

std::size_t RenderTexturePool::InUseCount() const { return entries_.size() - FreeCount(); }

}  // namespace Engine
