/*
 * Creates textures that passes draw into, replacing an unsupported format by RGBA8, and forwards
 * temporary requests to the current runtime's pool.
 */
#include "Engine/Render/RenderTexture.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/RenderTexturePool.h"
#include "Engine/Render/TextureFormatSupport.h"

namespace Engine {
namespace {
TextureFormat SupportedOrFallback(TextureFormat format, const std::string& name) {
    if (TextureFormatSupport::IsSupported(format)) return format;
    Log::Warning("Render texture format " + std::string(ToString(format)) + " is not supported; \"" + name +
                 "\" uses RGBA8");
    return TextureFormat::RGBA8;
}
}  // namespace

// The format is settled before the base is built. The name is copied, not moved, because both
// arguments read it and their evaluation order is unspecified.
RenderTexture::RenderTexture(int width, int height, TextureFormat format, std::string name)
    : Texture(name, width, height, SupportedOrFallback(format, name)) {}

RenderTexture* RenderTexture::GetTemporary(int width, int height, TextureFormat format) {
    return Runtime::Current().GetService<RenderTexturePool>().Get(width, height, format);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    Runtime::Current().GetService<RenderTexturePool>().Release(texture);
}

}  // namespace Engine
