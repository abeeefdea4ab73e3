#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Math/Rect.h"
#include "Engine/Render/Texture2D.h"

struct stbtt_fontinfo;

namespace Engine {

// A TrueType font with one glyph atlas per pixel size. Glyphs are rendered into the atlas the
// first time they are asked for; the atlas is an RGBA8 texture, white with the coverage in alpha,
// that grows (a new, taller texture) when full. Sizes are the em size in pixels.
class Font : public Object {
public:
    struct Glyph {
        Rect atlasRect;      // pixels in the atlas, rows bottom to top
        Rect box;            // relative to the pen on the baseline, y up
        float advance = 0.0f;
        bool found = true;   // false: the font has no such glyph (drawn as the missing glyph)
    };
    struct Metrics {
        float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // descent is negative
        float LineHeight() const { return ascent - descent + lineGap; }
    };

    // Reads a .ttf file; nothing and an error text when it cannot be read or parsed.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font() override;

    const std::string& GetPath() const { return path_; }
    Metrics GetMetrics(int pixelSize) const;
    const Glyph& GetGlyph(int pixelSize, char32_t codepoint);
    float GetKerning(int pixelSize, char32_t left, char32_t right) const;
    // The atlas texture of a size (null before any glyph of that size was asked for).
    Texture2D* GetAtlas(int pixelSize) const;

private:
    struct Atlas;
    Font(std::string path, std::vector<unsigned char> data);
    Atlas& AtlasFor(int pixelSize);
    float Scale(int pixelSize) const;

    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    std::map<int, std::unique_ptr<Atlas>> atlases_;
};

}  // namespace Engine
