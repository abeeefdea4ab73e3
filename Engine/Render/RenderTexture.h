#pragma once
#include "Engine/Render/Texture.h"

namespace Engine {

// A texture that passes draw into. Creating one in a format the device does not support logs a
// warning and uses RGBA8, so the texture always exists; query TextureFormatSupport first.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, TextureFormat format = TextureFormat::RGBA8, std::string name = "RenderTexture");

    // Temporary textures from the current runtime's pool (contents undefined, as on a GPU).
    static RenderTexture* GetTemporary(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    static void ReleaseTemporary(RenderTexture* texture);

    bool IsTemporary() const { return temporary_; }

private:
    friend class RenderTexturePool;
    bool temporary_ = false;
};

}  // namespace Engine
