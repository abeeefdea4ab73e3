#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Rect.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/TextAnchor.h"

namespace Engine {

class Font;
class Texture2D;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// UTF-8 text in the element's rectangle. Lines break at '\n' and, when wrapping, at spaces (a
// word longer than the line breaks between letters). With vertical truncation, lines that do
// not fit entirely are dropped. The font is `font`, else the one at `fontPath` (for data), else
// the font library's default.
class Text : public Graphic {
public:
    struct GlyphQuad {
        Rect position;   // local space of the element
        Rect atlasRect;  // pixels in the font atlas of this size
    };
    struct Layout {
        std::vector<GlyphQuad> quads;
        std::vector<std::string> lines;  // the text of each laid out line, as broken
        glm::vec2 size{0.0f};            // width of the longest line, height of all lines
    };

    std::string text;
    Ref<Font> font;
    std::string fontPath;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;

    // The glyphs placed in the current rectangle (renders missing glyphs into the atlas).
    Layout ComputeLayout();
    // Width and height the text needs on one line per paragraph.
    glm::vec2 GetPreferredSize();
    Font* GetFont();
    Texture2D* GetAtlasTexture();
};

}  // namespace Engine
