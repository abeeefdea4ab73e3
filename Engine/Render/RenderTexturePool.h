#pragma once
#include <memory>
#include <vector>

#include "Engine/Render/RenderTexture.h"

namespace Engine {

class Runtime;

// Temporary render textures, reused by size and format. The pool owns them; a released texture
// waits for the next request of the same size and format. Runtime service.
class RenderTexturePool {
public:
    explicit RenderTexturePool(Runtime& runtime);
    ~RenderTexturePool();

    // A free texture of that size and format, or a new one. Filter and wrap are reset to
    // bilinear and clamp; the contents are whatever the last user left.
    RenderTexture* Get(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    // Logs an error for a texture that is not an outstanding temporary of this pool.
    void Release(RenderTexture* texture);
    // Deletes every free texture.
    void ReleaseUnused();

    std::size_t FreeCount() const;
    std::size_t InUseCount() const;

private:
    struct Entry {
        std::unique_ptr<RenderTexture> texture;
        bool inUse = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace Engine
