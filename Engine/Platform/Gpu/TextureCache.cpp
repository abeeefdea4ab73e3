#include "Engine/Platform/Gpu/TextureCache.h"

#include <epoxy/gl.h>

namespace Engine::Platform {

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::Get(const Texture* texture) {
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) return white_;
    Entry& e = entries_[texture->GetId()];
    if (e.id == 0) {
        glGenTextures(1, &e.id);
        e.texture = Ref<Texture>(const_cast<Texture*>(texture));
    }
    if (e.version != texture->GetVersion()) Upload(*texture, e);
    return e.id;
}

void TextureCache::Upload(const Texture& texture, Entry& entry) {
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int w = texture.GetWidth(), h = texture.GetHeight();
    // Engine rows run bottom to top, as GL expects, so the texels go up unchanged.
    switch (texture.GetFormat()) {
        case TextureFormat::RGBA8:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.Bytes().data());
            break;
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGBAFloat:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, w, h, 0, GL_RGBA, GL_FLOAT, texture.Floats().data());
            break;
        case TextureFormat::RFloat: {
            // Single-channel data shows as grey, the way a debug view of a height field would.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R16F, w, h, 0, GL_RED, GL_FLOAT, texture.Floats().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
            break;
        }
    }
    const GLint filter = texture.GetFilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.GetWrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.GetVersion();
    ++uploads_;
}

void TextureCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.texture.IsAlive()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine::Platform
