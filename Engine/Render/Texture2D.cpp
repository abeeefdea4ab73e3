#include "Engine/Render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, std::string name)
    : Texture(std::move(name), width, height, format) {
    const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (IsFloatFormat(format)) floats_.assign(texels * ChannelCount(format), 0.0f);
    else bytes_.assign(texels * 4, 0);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("texel outside the texture");
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    if (format_ == TextureFormat::RGBA8) {
        const std::uint8_t* p = &bytes_[i * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    if (format_ == TextureFormat::RFloat) return {floats_[i], 0.0f, 0.0f, 1.0f};
    const float* p = &floats_[i * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("texel outside the texture");
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    if (format_ == TextureFormat::RGBA8) {
        std::uint8_t* p = &bytes_[i * 4];
        p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
    } else if (format_ == TextureFormat::RFloat) {
        floats_[i] = c.r;
    } else {
        float* p = &floats_[i * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    MarkChanged();
}

void Texture2D::Fill(const Color& c) {
    if (format_ == TextureFormat::RGBA8) {
        const std::uint8_t v[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        for (std::size_t i = 0; i < bytes_.size(); i += 4) std::copy(v, v + 4, &bytes_[i]);
    } else if (format_ == TextureFormat::RFloat) {
        std::fill(floats_.begin(), floats_.end(), c.r);
    } else {
        for (std::size_t i = 0; i < floats_.size(); i += 4) {
            floats_[i] = c.r, floats_[i + 1] = c.g, floats_[i + 2] = c.b, floats_[i + 3] = c.a;
        }
    }
    MarkChanged();
}

}  // namespace Engine
