#pragma once
#include <cstdint>
#include <string>

#include "Engine/Core/Color.h"
#include "Engine/Core/Object.h"

namespace Engine {

enum class TextureFormat : std::uint8_t {
    RGBA8,      // 8-bit per channel
    RGBAHalf,   // half-float RGBA, stored as float
    RGBAFloat,  // float RGBA
    RFloat,     // single float channel
};

enum class FilterMode : std::uint8_t { Point, Bilinear };
enum class WrapMode : std::uint8_t { Clamp, Repeat };

int ChannelCount(TextureFormat format);
bool IsFloatFormat(TextureFormat format);

// Base of textures and render textures: size, format, sampling, and a version that changes
// on every write so the presenter uploads only what changed.
class Texture : public Object {
public:
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    TextureFormat GetFormat() const { return format_; }
    FilterMode GetFilterMode() const { return filter_; }
    void SetFilterMode(FilterMode f) { filter_ = f; }
    WrapMode GetWrapMode() const { return wrap_; }
    void SetWrapMode(WrapMode w) { wrap_ = w; }
    std::uint64_t GetVersion() const { return version_; }
    void MarkChanged() { ++version_; }

protected:
    Texture(std::string name, int width, int height, TextureFormat format);

    int width_;
    int height_;
    TextureFormat format_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    std::uint64_t version_ = 1;
};

}  // namespace Engine
