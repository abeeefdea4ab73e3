/*
 * Stores a 2D image in one of two buffers, bytes for RGBA8 and floats for the other formats, and
 * converts texels to and from Color on access. Reads and writes funnel through an unchecked pair
 * that picks the buffer by format, and the public pixel calls test the range first. Writes by
 * pixel or fill end in MarkChanged, which raises a version and grows a box of changed texels.
 * Sampling turns texture coordinates into wrapped indices before it uses the unchecked read.
 */
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Engine {

int ChannelCount(TextureFormat format) { return format == TextureFormat::RFloat ? 1 : 4; }

// RGBAHalf counts as float too, so its texels are held as full 32-bit floats in memory.
bool IsFloatFormat(TextureFormat format) { return format != TextureFormat::RGBA8; }

const char* ToString(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA8: return "RGBA8";
        case TextureFormat::RGBAHalf: return "RGBAHalf";
        case TextureFormat::RGBAFloat: return "RGBAFloat";
        case TextureFormat::RFloat: return "RFloat";
    }
    return "?";
}

std::uint8_t ToByte(float v) {
    // NaN would be undefined in the cast; treat it as 0.
    if (!(v > 0.0f)) return 0;
    // Returning early keeps large values and infinity out of the cast, where they would not fit a
    // byte.
    if (v >= 1.0f) return 255;
    // Adding 0.5 rounds to nearest, as the cast truncates: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : Object(std::move(name)), width_(width), height_(height), format_(format) {
    // This must come before the casts below, which would turn a negative size into a huge count.
    if (width <= 0 || height <= 0) throw std::invalid_argument("texture size must be positive");
    const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (IsFloatFormat(format)) floats_.assign(texels * ChannelCount(format), 0.0f);
    else bytes_.assign(texels * 4, 0);
}

// The caller guarantees that x and y are in range. Rows are stored one after another from y = 0,
// and y is widened first so that the product cannot overflow an int.
Color Texture::TexelUnchecked(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    if (format_ == TextureFormat::RGBA8) {
        const std::uint8_t* p = &bytes_[i * 4];
        constexpr float k = 1.0f / 255.0f;
        return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
    }
    // A single-channel texel reads back as opaque red, whatever green, blue and alpha were stored.
    if (format_ == TextureFormat::RFloat) return {floats_[i], 0.0f, 0.0f, 1.0f};
    const float* p = &floats_[i * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Does not record the change, so the caller must follow it with MarkChanged.
void Texture::StoreUnchecked(int x, int y, const Color& c) {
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
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("texel outside the texture");
    return TexelUnchecked(x, y);
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("texel outside the texture");
    StoreUnchecked(x, y, c);
    MarkChanged({x, y, x + 1, y + 1});
}

// Keeps one bounding box, not a list: marking texels (1, 1) and (5, 3) gives [1, 6) x [1, 4), 15
// texels for two writes. A box wholly outside the texture leaves the version as it was.
void Texture::MarkChanged(const TexelRect& box) {
    const TexelRect clipped = box.Clipped(width_, height_);
    if (clipped.IsEmpty()) return;
    ++version_;
    changed_ = changed_.United(clipped);
}

namespace {
// Fills a buffer with a repeated pattern of `unit` elements (a unit of 4 or 16 bytes) by storing
// a 64-byte block of it over and over: stores only, where copying the buffer onto itself would
// read it back as well.
template <class T>
void FillPattern(std::vector<T>& data, const T* pattern, std::size_t unit) {
    if (data.empty()) return;
    constexpr std::size_t kBlock = 64;
    const std::size_t unitBytes = unit * sizeof(T);
    alignas(64) unsigned char block[kBlock];
    // The unit's byte size must divide 64, or the last copy would run past the block.
    for (std::size_t i = 0; i < kBlock; i += unitBytes) std::memcpy(block + i, pattern, unitBytes);
    auto* out = reinterpret_cast<unsigned char*>(data.data());
    const std::size_t bytes = data.size() * sizeof(T);
    std::size_t at = 0;
    for (; at + kBlock <= bytes; at += kBlock) std::memcpy(out + at, block, kBlock);
    // The tail starts on a block boundary, so the pattern stays in step: 80 bytes take one full
    // block and then its first 16 bytes.
    std::memcpy(out + at, block, bytes - at);
}
}  // namespace

void Texture::Fill(const Color& c) {
    if (format_ == TextureFormat::RGBA8) {
        const std::uint8_t v[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        FillPattern(bytes_, v, 4);
    } else if (format_ == TextureFormat::RFloat) {
        std::fill(floats_.begin(), floats_.end(), c.r);
    } else {
        const float v[4] = {c.r, c.g, c.b, c.a};
        FillPattern(floats_, v, 4);
    }
    MarkChanged();
}

std::vector<Color> Texture::ReadPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) out.push_back(TexelUnchecked(x, y));
    }
    return out;
}

namespace {
// Modes other than Clamp repeat. The remainder keeps the sign of i, so with size 4 index -1 gives
// -1 and is moved up to 3.
int WrapIndex(int i, int size, WrapMode mode) {
    if (mode == WrapMode::Clamp) return std::clamp(i, 0, size - 1);
    const int m = i % size;
    return m < 0 ? m + size : m;
}
}  // namespace

Color Texture::Sample(glm::vec2 uv) const {
    if (filter_ == FilterMode::Point) {
        const int x = WrapIndex(static_cast<int>(std::floor(uv.x * width_)), width_, wrap_);
        const int y = WrapIndex(static_cast<int>(std::floor(uv.y * height_)), height_, wrap_);
        return TexelUnchecked(x, y);
    }
    // Texel centres sit at (i + 0.5) / size, as on a GPU.
    const float fx = uv.x * width_ - 0.5f, fy = uv.y * height_ - 0.5f;
    // Floor, unlike a cast, rounds down below zero, which keeps tx and ty in 0 to 1. With width 4,
    // uv.x = 0 gives fx = -0.5, x0 = -1 and tx = 0.5: Clamp blends texel 0 with itself, repeating
    // blends texels 3 and 0.
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    const int xa = WrapIndex(x0, width_, wrap_), xb = WrapIndex(x0 + 1, width_, wrap_);
    const int ya = WrapIndex(y0, height_, wrap_), yb = WrapIndex(y0 + 1, height_, wrap_);
    const Color c00 = TexelUnchecked(xa, ya), c10 = TexelUnchecked(xb, ya);
    const Color c01 = TexelUnchecked(xa, yb), c11 = TexelUnchecked(xb, yb);
    return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

}  // namespace Engine
