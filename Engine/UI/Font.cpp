/*
 * Loads a font through stb_truetype and rasterises glyphs on demand into one texture per pixel
 * size. GetGlyph does the main work: it returns a cached glyph, or measures it, finds room on the
 * current shelf, grows the texture if needed, copies the coverage and caches the result. Metrics
 * and kerning come straight from the font data and need no atlas.
 */
#include "Engine/UI/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "Engine/Core/Log.h"

namespace Engine {

namespace {
constexpr int kAtlasWidth = 512;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPadding = 1;
}  // namespace

// The shelf cursor counts down from the top of the texture, while each glyph's atlasRect counts up
// from the bottom, so only the rectangles need changing when the texture grows.
struct Font::Atlas {
    std::unique_ptr<Texture2D> texture;
    std::map<char32_t, Glyph> glyphs;
    int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;  // top-down packing cursor
    bool fullReported = false;
};

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open font " + path;
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file is rejected here, before stb_truetype reads any bytes.
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    auto font = std::unique_ptr<Font>(new Font(path, std::move(data)));
    // stb_truetype keeps a pointer into the buffer, so it is given the font's own data_, which
    // must stay unchanged while info_ is in use.
    if (offset < 0 || !stbtt_InitFont(font->info_.get(), font->data_.data(), offset)) {
        error = "font " + path + " is not a TrueType font";
        return nullptr;
    }
    return font;
}

Font::Font(std::string path, std::vector<unsigned char> data)
    : Object(path), path_(std::move(path)), data_(std::move(data)), info_(std::make_unique<stbtt_fontinfo>()) {}

Font::~Font() = default;

float Font::Scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(info_.get(), float(pixelSize)); }

Font::Metrics Font::GetMetrics(int pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
    const float s = Scale(pixelSize);
    return {ascent * s, descent * s, gap * s};
}

float Font::GetKerning(int pixelSize, char32_t left, char32_t right) const {
    return stbtt_GetCodepointKernAdvance(info_.get(), int(left), int(right)) * Scale(pixelSize);
}

Texture2D* Font::GetAtlas(int pixelSize) const {
    auto it = atlases_.find(pixelSize);
    return it == atlases_.end() ? nullptr : it->second->texture.get();
}

Font::Atlas& Font::AtlasFor(int pixelSize) {
    auto& slot = atlases_[pixelSize];
    if (!slot) {
        slot = std::make_unique<Atlas>();
        slot->texture = std::make_unique<Texture2D>(kAtlasWidth, 256, TextureFormat::RGBA8, GetName() + " " + std::to_string(pixelSize));
        // Clear texels are white rather than black, so bilinear filtering at glyph edges fades the
        // alpha without darkening the colour.
        slot->texture->Fill(Color(1, 1, 1, 0));
        slot->texture->SetFilterMode(FilterMode::Bilinear);
    }
    return *slot;
}

// The reference stays valid as the map gains entries, but a later new glyph of the same size can
// shift atlasRect and replace the texture. Fetch the atlas after requesting all the glyphs to be
// drawn.
const Font::Glyph& Font::GetGlyph(int pixelSize, char32_t codepoint) {
    Atlas& atlas = AtlasFor(pixelSize);
    if (auto it = atlas.glyphs.find(codepoint); it != atlas.glyphs.end()) return it->second;

    const float s = Scale(pixelSize);
    Glyph g;
    g.found = stbtt_FindGlyphIndex(info_.get(), int(codepoint)) != 0;
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info_.get(), int(codepoint), &advance, &lsb);
    g.advance = advance * s;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(info_.get(), int(codepoint), s, s, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // The bitmap box has y down, so it is flipped: y0 = -10 and y1 = 2 become a bottom of -2 and a
    // height of 12.
    g.box = Rect(float(x0), float(-y1), float(w), float(h));
    // Glyphs without ink, such as a space, take no atlas room but are still cached with their
    // advance.
    if (w > 0 && h > 0) {
        // At shelfX 500 a glyph 20 wide would need 521 pixels, so it starts a new shelf below the
        // tallest glyph of this one.
        if (atlas.shelfX + w + kPadding > kAtlasWidth) {
            atlas.shelfX = kPadding;
            atlas.shelfY += atlas.shelfHeight + kPadding;
            atlas.shelfHeight = 0;
        }
        Texture2D* tex = atlas.texture.get();
        while (atlas.shelfY + h + kPadding > tex->GetHeight() && tex->GetHeight() < kMaxAtlasHeight) {
            // Grow: a taller texture with the old rows at the same distance from the top.
            auto bigger = std::make_unique<Texture2D>(kAtlasWidth, tex->GetHeight() * 2, TextureFormat::RGBA8, tex->GetName());
            bigger->Fill(Color(1, 1, 1, 0));
            const int lift = bigger->GetHeight() - tex->GetHeight();
            // Rows are stored bottom-up, so the old ones go to the end of the buffer. Growing from
            // 256 to 512 lifts a glyph at y 200 to 456.
            std::copy(tex->Bytes().begin(), tex->Bytes().end(), bigger->Bytes().begin() + std::ptrdiff_t(lift) * kAtlasWidth * 4);
            for (auto& [cp, old] : atlas.glyphs) old.atlasRect.y += float(lift);
            bigger->MarkChanged();
            atlas.texture = std::move(bigger);
            tex = atlas.texture.get();
        }
        // Reached at the height limit, or for glyphs wider than 510 pixels. The failure is cached,
        // so the glyph is not tried again.
        if (atlas.shelfY + h + kPadding > tex->GetHeight() || w + 2 * kPadding > kAtlasWidth) {
            if (!atlas.fullReported) Log::Warning("Glyph atlas of " + path_ + " at size " + std::to_string(pixelSize) + " is full; further glyphs are not drawn");
            atlas.fullReported = true;
            g.found = false;
            return atlas.glyphs[codepoint] = g;
        }
        std::vector<unsigned char> bitmap(std::size_t(w) * std::size_t(h));
        stbtt_MakeCodepointBitmap(info_.get(), bitmap.data(), w, h, w, s, s, int(codepoint));
        // Packing runs top-down; texture rows run bottom-up.
        const int top = tex->GetHeight() - atlas.shelfY;
        auto& bytes = tex->Bytes();
        for (int r = 0; r < h; ++r) {
            // With height 256 and shelfY 1, top is 255 and the bitmap's first row lands in texture
            // row 254.
            const int row = top - 1 - r;
            for (int c = 0; c < w; ++c) bytes[(std::size_t(row) * kAtlasWidth + std::size_t(atlas.shelfX + c)) * 4 + 3] = bitmap[std::size_t(r) * w + c];
        }
        tex->MarkChanged();
        g.atlasRect = Rect(float(atlas.shelfX), float(top - h), float(w), float(h));
        atlas.shelfX += w + kPadding;
        atlas.shelfHeight = std::max(atlas.shelfHeight, h);
    }
    return atlas.glyphs[codepoint] = g;
}

}  // namespace Engine
