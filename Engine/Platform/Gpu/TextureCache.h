#pragma once
#include <cstdint>
#include <map>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Texture.h"

namespace Engine::Platform {

// GL copies of engine textures. A texture is uploaded when first drawn and again only when its
// version changed; copies of deleted textures are freed at the start of each frame.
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

    // Uploads since creation (the texture tests count them).
    std::uint64_t UploadCount() const { return uploads_; }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        Ref<Texture> texture;
        unsigned id = 0;
        std::uint64_t version = 0;
    };
    void Upload(const Texture& texture, Entry& entry);

    std::map<ObjectId, Entry> entries_;
    unsigned white_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace Engine::Platform
