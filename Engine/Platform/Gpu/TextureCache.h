#pragma once
#include <cstdint>
#include <map>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Texture.h"

namespace Engine::Platform {

// GL copies of engine textures. A texture is uploaded when first drawn and again only when its
// version changed: then only its changed region when the copy is of the version that region
// counts from, the whole texture when the copy is older or the size or format changed. Copies
// of deleted textures are freed at the start of each frame.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for `texture`, uploaded when needed; a white texel for null.
    unsigned Get(const Texture* texture);
    unsigned White() const { return white_; }
    // Frees the copies of textures that no longer exist.
    void Prune();

    // Uploads since creation, whole or partial, and the texels they sent (the texture tests
    // count them).
    std::uint64_t UploadCount() const { return uploads_; }
    std::uint64_t UploadedTexels() const { return uploadedTexels_; }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        Ref<Texture> texture;
        unsigned id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        TextureFormat format = TextureFormat::RGBA8;
        int filter = 0, wrap = 0;  // GL values last set; 0: none yet
    };
    void Upload(const Texture& texture, Entry& entry);

    std::map<ObjectId, Entry> entries_;
    unsigned white_ = 0;
    std::uint64_t uploads_ = 0;
    std::uint64_t uploadedTexels_ = 0;
};

}  // namespace Engine::Platform
