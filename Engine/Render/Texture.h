#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/TexelRect.h"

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
const char* ToString(TextureFormat format);

// Base of textures and render textures: size, format, sampling, the texels in CPU memory, and a
// version that changes on every write so the presenter uploads only what changed. Next to the
// version the texture keeps the changed region: the union of the boxes written since the last
// ResetChangedRegion(), so a copy made at that version needs only that box sent again.
//
// Storage: RGBA8 texels as bytes (4 per texel), the float formats as floats (ChannelCount per
// texel), rows bottom to top (texel (0,0) is at texture coordinate (0,0)).
class Texture : public Object {
public:
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    glm::ivec2 GetSize() const { return {width_, height_}; }
    TextureFormat GetFormat() const { return format_; }
    FilterMode GetFilterMode() const { return filter_; }
    void SetFilterMode(FilterMode f) { filter_ = f; }
    WrapMode GetWrapMode() const { return wrap_; }
    void SetWrapMode(WrapMode w) { wrap_ = w; }
    std::uint64_t GetVersion() const { return version_; }
    // Bumps the version; the whole texture counts as changed.
    void MarkChanged() { MarkChanged(TexelRect::Whole(width_, height_)); }
    // Bumps the version with only `box` (clipped to the texture) changed; an empty box changes
    // nothing.
    void MarkChanged(const TexelRect& box);
    const TexelRect& GetChangedRegion() const { return changed_; }
    // The version the changed region counts from.
    std::uint64_t GetChangedSinceVersion() const { return changedSince_; }
    // Starts a new changed region at the current version (the presenter, once its copy is
    // current). Bookkeeping only: the texels stay as they are.
    void ResetChangedRegion() const {
        changed_ = {};
        changedSince_ = version_;
    }

    // Throws std::out_of_range outside the texture.
    Color GetPixel(int x, int y) const;
    // Bumps the version.
    void SetPixel(int x, int y, const Color& c);
    void Fill(const Color& c);
    // All texels as colours, bottom row first (tests, screenshots).
    std::vector<Color> ReadPixels() const;

    // Filtered read at a texture coordinate, honouring the filter and wrap modes. Unchecked
    // texel reads go through TexelUnchecked.
    Color Sample(glm::vec2 uv) const;
    Color TexelUnchecked(int x, int y) const;
    void StoreUnchecked(int x, int y, const Color& c);

    // Raw storage for kernels; call MarkChanged() (or MarkChanged(box)) after writing through these.
    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<float>& Floats() { return floats_; }
    const std::vector<float>& Floats() const { return floats_; }

protected:
    Texture(std::string name, int width, int height, TextureFormat format);

    int width_;
    int height_;
    TextureFormat format_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    std::uint64_t version_ = 1;
    mutable TexelRect changed_;
    mutable std::uint64_t changedSince_ = 1;
    std::vector<std::uint8_t> bytes_;
    std::vector<float> floats_;
};

// Byte conversion used by RGBA8 storage: round to nearest, clamped to 0..1.
std::uint8_t ToByte(float v);

}  // namespace Engine
