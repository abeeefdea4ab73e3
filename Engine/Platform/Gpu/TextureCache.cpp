/*
 * Keeps one GL texture for each engine texture, keyed by its id, and brings it up to date on
 * demand. Get compares version numbers and calls Upload only when they differ, and Upload sends
 * either the changed box or the whole image. GL textures are freed by Prune, once their engine
 * texture is gone, or by the destructor, so Prune has to be run from time to time.
 */
#include "Engine/Platform/Gpu/TextureCache.h"

#include <epoxy/gl.h>

namespace Engine::Platform {

TextureCache::TextureCache() {
    // A white texel leaves the vertex or material colour unchanged when multiplied, so untextured
    // drawing can use the same shaders.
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

// A null or empty texture gives the white one, so the caller has a valid name to bind. When an
// upload is due, the texture binding of the active unit changes, so bind the result after this
// call and not before.
unsigned TextureCache::Get(const Texture* texture) {
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) return white_;
    Entry& e = entries_[texture->GetId()];
    if (e.id == 0) {
        glGenTextures(1, &e.id);
        // The handle is what Prune later asks whether the engine texture still lives.
        e.texture = Ref<Texture>(const_cast<Texture*>(texture));
    }
    if (e.version != texture->GetVersion()) Upload(*texture, e);
    return e.id;
}

namespace {

struct GlFormat {
    GLint internal;
    GLenum layout;
    GLenum type;
};

GlFormat GlFormatOf(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case TextureFormat::RGBAHalf:
        // Both formats are handed over as 32-bit floats and stored as 16-bit ones, the driver
        // converting on upload.
        case TextureFormat::RGBAFloat: return {GL_RGBA16F, GL_RGBA, GL_FLOAT};
        case TextureFormat::RFloat: return {GL_R16F, GL_RED, GL_FLOAT};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

// Must agree with the type chosen by GlFormatOf, since GL reads this pointer as floats or bytes
// accordingly.
const void* TexelData(const Texture& t) {
    return IsFloatFormat(t.GetFormat()) ? static_cast<const void*>(t.Floats().data()) : static_cast<const void*>(t.Bytes().data());
}

}  // namespace

void TextureCache::Upload(const Texture& texture, Entry& entry) {
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Rows are packed without padding, so GL must not round their starts up to its default of 4
    // bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int w = texture.GetWidth(), h = texture.GetHeight();
    const GlFormat gl = GlFormatOf(texture.GetFormat());
    // Engine rows run bottom to top, as GL expects, so the texels go up unchanged.
    const bool sameStorage = entry.width == w && entry.height == h && entry.format == texture.GetFormat();
    // The box is enough only if this copy holds exactly the version from which the changes were
    // gathered. An older copy may lack other changes too and takes the full upload, as does a new
    // size or format.
    if (sameStorage && entry.version == texture.GetChangedSinceVersion()) {
        // The copy misses only the changed region: send that box, rows picked out of the whole
        // texture by the row length.
        const TexelRect box = texture.GetChangedRegion();
        if (!box.IsEmpty()) {
            // For a box at (10, 20) in a texture 256 wide, GL starts at texel 20 * 256 + 10 = 5130
            // and moves on 256 texels for each row. These settings are global, so they go back to
            // 0 afterwards, or the next upload would be read wrongly.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, box.x0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, box.y0);
            glTexSubImage2D(GL_TEXTURE_2D, 0, box.x0, box.y0, box.Width(), box.Height(), gl.layout, gl.type, TexelData(texture));
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
            uploadedTexels_ += static_cast<std::uint64_t>(box.Area());
        }
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, gl.internal, w, h, 0, gl.layout, gl.type, TexelData(texture));
        if (texture.GetFormat() == TextureFormat::RFloat) {
            // Single-channel data shows as grey, the way a debug view of a height field would.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        }
        entry.width = w;
        entry.height = h;
        entry.format = texture.GetFormat();
        // Widened before multiplying, so the product of two large sides cannot overflow an int.
        uploadedTexels_ += static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
    }
    const GLint filter = texture.GetFilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.GetWrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Sampling state only when it changed: setting it makes the driver check the texture again.
    if (entry.filter != filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        entry.filter = filter;
    }
    if (entry.wrap != wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        entry.wrap = wrap;
    }
    // Recording the version and resetting the region belong together: the next partial upload
    // relies on the two matching. This also runs when the box was empty, so the same check does
    // not repeat on every Get.
    entry.version = texture.GetVersion();
    texture.ResetChangedRegion();
    ++uploads_;
}

void TextureCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.texture.IsAlive()) {
            glDeleteTextures(1, &it->second.id);
            // erase returns the next entry, so the iterator moves on only in the other branch. The
            // GL name is deleted first, while the entry still holds it.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine::Platform
