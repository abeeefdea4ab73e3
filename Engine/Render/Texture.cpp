#include "Engine/Render/Texture.h"

#include <stdexcept>

namespace Engine {

int ChannelCount(TextureFormat format) { return format == TextureFormat::RFloat ? 1 : 4; }

bool IsFloatFormat(TextureFormat format) { return format != TextureFormat::RGBA8; }

Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : Object(std::move(name)), width_(width), height_(height), format_(format) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("texture size must be positive");
}

}  // namespace Engine
