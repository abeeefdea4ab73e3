/*
 * Turns a UTF-8 string into positioned glyph quads and measures it. Text is decoded to code points
 * first, so that wrapping, kerning and glyph lookup work on whole characters, then split at
 * newlines, wrapped, cut to the height and aligned. ComputeLayout does all of this against the
 * current rectangle, while GetPreferredSize only measures the unwrapped paragraphs. Both measure
 * with Width, which must agree with how the pen moves in ComputeLayout.
 */
#include "Engine/UI/Text.h"

#include <algorithm>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/FontLibrary.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character, such as a stray continuation byte.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
        // 0x29 gives U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            ok = ok && (cc >> 6) == 0x2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only the lead byte is skipped, so a valid character that follows
        // it is still decoded.
        i += ok ? std::size_t(extra) + 1 : 1;
    }
    return out;
}

// The reverse of Decode, except that bytes Decode replaced come out as an encoded U+FFFD, not as
// they were.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Kerning counts only between neighbours within the string, so the widths of two pieces need not
// add up to the width of the whole.
float Width(Font& f, int size, const std::u32string& s) {
    float w = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        w += f.GetGlyph(size, s[i]).advance;
        if (i + 1 < s.size()) w += f.GetKerning(size, s[i], s[i + 1]);
    }
    return w;
}

// Breaks a paragraph into lines no wider than maxWidth (when wrapping).
std::vector<std::u32string> Wrap(Font& f, int size, const std::u32string& para, float maxWidth, bool wrap) {
    if (!wrap) return {para};
    std::vector<std::u32string> lines;
    std::u32string line;
    std::size_t i = 0;
    while (i < para.size()) {
        std::size_t end = para.find(U' ', i);
        if (end == std::u32string::npos) end = para.size();
        const std::u32string word = para.substr(i, end - i);
        const std::u32string candidate = line.empty() ? word : line + U' ' + word;
        // The second test accepts an empty word on an empty line whatever the width. Leading
        // spaces therefore vanish when wrapping, while repeated spaces inside a line are kept.
        if (Width(f, size, candidate) <= maxWidth || (line.empty() && word.empty())) {
            line = candidate;
        } else if (!line.empty() && Width(f, size, word) <= maxWidth) {
            // The space at the break belongs to neither line.
            lines.push_back(line);
            line = word;
        } else {
            // Too long for any line: break between letters.
            std::u32string rest = line.empty() ? word : line + U' ' + word;
            // The letters carry on from the current line instead of starting a new one. If four
            // equal letters fit, "ab cdefgh" becomes "ab c", "defg" and "h", and the next word may
            // join the "h". The emptiness test below gives each line at least one letter, even
            // when that letter is wider than maxWidth.
            line.clear();
            for (char32_t c : rest) {
                if (!line.empty() && Width(f, size, line + c) > maxWidth) {
                    lines.push_back(line);
                    line.clear();
                }
                line += c;
            }
        }
        i = end + 1;
    }
    // Pushed even when empty, so a blank paragraph still takes up one line of height.
    lines.push_back(line);
    return lines;
}

}  // namespace

Font* Text::GetFont() {
    if (Font* f = font.Get()) return f;
    auto& fonts = Runtime::Current().GetService<FontLibrary>();
    return fontPath.empty() ? fonts.GetDefault() : fonts.Get(fontPath);
}

Texture2D* Text::GetAtlasTexture() {
    Font* f = GetFont();
    return f ? f->GetAtlas(fontSize) : nullptr;
}

Text::Layout Text::ComputeLayout() {
    Layout layout;
    Font* f = GetFont();
    if (!f || fontSize <= 0) return layout;
    const Rect rect = GetRectTransform()->GetRect();
    const Font::Metrics m = f->GetMetrics(fontSize);
    const float lineHeight = m.LineHeight() * lineSpacing;

    std::vector<std::u32string> lines;
    const std::u32string all = Decode(text);
    std::size_t start = 0;
    while (true) {
        std::size_t nl = all.find(U'\n', start);
        auto part = Wrap(*f, fontSize, all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start),
                         rect.width, horizontalOverflow == HorizontalWrapMode::Wrap);
        lines.insert(lines.end(), part.begin(), part.end());
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        // The small tolerance keeps rounding from dropping a line that fits exactly: height 60
        // with line height 20 gives 3 lines, height 59 gives 2. A line height of zero or less
        // keeps none.
        const std::size_t fit = lineHeight > 0.0f ? std::size_t(std::max(0.0f, (rect.height + 0.01f) / lineHeight)) : 0;
        if (lines.size() > fit) lines.resize(fit);
    }
    const float blockHeight = lineHeight * float(lines.size());
    // Y points up, and the spare height is shared out by the alignment. A block of 40 in a height
    // of 100, aligned to the middle, starts 30 below the top edge. A block taller than the
    // rectangle has negative spare height and sticks out instead.
    const float top = rect.y + rect.height - (rect.height - blockHeight) * VerticalFraction(alignment);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        const float w = Width(*f, fontSize, line);
        layout.size.x = std::max(layout.size.x, w);
        float pen = rect.x + (rect.width - w) * HorizontalFraction(alignment);
        const float baseline = top - float(li) * lineHeight - m.ascent;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Font::Glyph& g = f->GetGlyph(fontSize, line[i]);
            // Glyphs with no visible box, such as spaces, add no quad but still move the pen.
            if (g.found && g.box.width > 0.0f)
                layout.quads.push_back({Rect(pen + g.box.x, baseline + g.box.y, g.box.width, g.box.height), g.atlasRect});
            pen += g.advance;
            if (i + 1 < line.size()) pen += f->GetKerning(fontSize, line[i], line[i + 1]);
        }
        layout.lines.push_back(Encode(line));
    }
    layout.size.y = blockHeight;
    return layout;
}

// Does not read the rectangle or the wrap modes, so the result stays the same when the element is
// resized. A trailing newline counts as one more line.
glm::vec2 Text::GetPreferredSize() {
    Font* f = GetFont();
    if (!f || fontSize <= 0) return glm::vec2(0.0f);
    const std::u32string all = Decode(text);
    float w = 0.0f;
    int count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = all.find(U'\n', start);
        w = std::max(w, Width(*f, fontSize, all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start)));
        ++count;
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return {w, f->GetMetrics(fontSize).LineHeight() * lineSpacing * float(count)};
}

}  // namespace Engine
