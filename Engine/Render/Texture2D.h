#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Render/Texture.h"

namespace Engine {

// A texture in CPU memory. RGBA8 pixels are kept as bytes, the float formats as floats
// (ChannelCount floats per texel), rows bottom to top.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8, std::string name = "Texture2D");

    Color GetPixel(int x, int y) const;
    // Bumps the version.
    void SetPixel(int x, int y, const Color& c);
    void Fill(const Color& c);

    // Raw storage for kernels; call MarkChanged() after writing through these.
    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<float>& Floats() { return floats_; }
    const std::vector<float>& Floats() const { return floats_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<float> floats_;
};

}  // namespace Engine
