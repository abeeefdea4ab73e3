/*
 * Exercises text layout on a 200 x 100 label: line breaking, truncation, alignment, UTF-8 decoding
 * and the glyph pixels behind the quads. Each Text test sets public fields on the component and
 * then calls ComputeLayout, which returns the lines, their size and one quad per drawn glyph. The
 * font library test needs no scene and works on a bare runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/UI/Font.h"
#include "Engine/UI/FontLibrary.h"
#include "Engine/UI/Text.h"
#include "Tests/Engine/UI/UiTestScene.h"
#include "Tests/Support/LogCapture.h"

using namespace Engine;

namespace {

// Members initialise in declaration order, and each one uses those above it, so the order must
// stay: scene, canvas, label, text.
struct TextScene {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    SceneObject* o = s.MakeElement(canvas->GetSceneObject(), "Label", {0, 0}, {200, 100});
    Text* text = o->AddComponent<Text>();
};

TEST(Text, WrapsAtSpacesAndBreaksLongWords) {
    TextScene t;
    t.text->fontSize = 20;
    // Without this the 100-unit height would cut lines off, as the truncation test shows, and the
    // pieces of the long word could not be joined again.
    t.text->verticalOverflow = VerticalWrapMode::Overflow;
    t.text->text = "a pool in the backyard\nxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
    const Text::Layout layout = t.text->ComputeLayout();
    // Two lines of words plus at least two pieces of the x run. ASSERT stops the test before
    // lines[0] and lines[1] are read from a shorter list.
    ASSERT_GE(layout.lines.size(), 4u);
    EXPECT_EQ(layout.lines[0], "a pool in the");
    EXPECT_EQ(layout.lines[1], "backyard");
    EXPECT_LE(layout.size.x, 200.0f);
    std::string rejoined;
    for (std::size_t i = 2; i < layout.lines.size(); ++i) rejoined += layout.lines[i];
    EXPECT_EQ(rejoined, "xxxxxxxxxxxxxxxxxxxxxxxxxxxx");
}

TEST(Text, TruncatesLinesThatDoNotFit) {
    TextScene t;
    t.text->fontSize = 20;
    t.text->text = "1\n2\n3\n4\n5\n6\n7\n8";
    const Text::Layout layout = t.text->ComputeLayout();
    const float lineHeight = t.text->GetFont()->GetMetrics(20).LineHeight();
    // The cast rounds down, so a partly fitting line is dropped: a line height of 24 would give
    // 100 / 24 = 4 of the eight lines.
    EXPECT_EQ(layout.lines.size(), std::size_t(100.0f / lineHeight));
}

TEST(Text, AlignmentPlacesTheLine) {
    TextScene t;
    t.text->fontSize = 24;
    t.text->text = "Hi";
    auto firstQuadX = [&](TextAnchor a) {
        t.text->alignment = a;
        auto layout = t.text->ComputeLayout();
        return layout.quads.front().position.x;
    };
    const float left = firstQuadX(TextAnchor::UpperLeft);
    const float centre = firstQuadX(TextAnchor::UpperCenter);
    const float right = firstQuadX(TextAnchor::UpperRight);
    const float width = t.text->GetPreferredSize().x;
    // The free width is split evenly when centred and lies wholly on the left when right-aligned.
    // For a text 20 wide the offsets would be 90 and 180.
    EXPECT_NEAR(centre - left, (200.0f - width) * 0.5f, 0.01f);
    EXPECT_NEAR(right - left, 200.0f - width, 0.01f);
    t.text->alignment = TextAnchor::LowerLeft;
    const auto lower = t.text->ComputeLayout();
    // The label's pivot is its centre, so its bottom edge is at y = -50.
    EXPECT_LT(lower.quads.front().position.y, -50.0f + t.text->GetFont()->GetMetrics(24).ascent);
}

TEST(Text, GlyphsAreRenderedIntoTheAtlas) {
    TextScene t;
    t.text->text = "O";
    t.text->fontSize = 32;
    const auto layout = t.text->ComputeLayout();
    ASSERT_EQ(layout.quads.size(), 1u);
    Texture2D* atlas = t.text->GetAtlasTexture();
    ASSERT_NE(atlas, nullptr);
    const Rect r = layout.quads[0].atlasRect;
    // The ring of an O covers its left edge half way up, and not its centre.
    EXPECT_GT(atlas->GetPixel(int(r.x + 2), int(r.y + r.height / 2)).a, 0.5f);
    EXPECT_LT(atlas->GetPixel(int(r.x + r.width / 2), int(r.y + r.height / 2)).a, 0.1f);
}

TEST(FontLibrary, MissingFontIsReportedOnce) {
    // Declared before the runtime so that it is destroyed after it and captures throughout the
    // runtime's life.
    TestSupport::LogCapture log;
    Runtime runtime;
    auto& fonts = runtime.GetService<FontLibrary>();
    EXPECT_EQ(fonts.Get("/no/such/font.ttf"), nullptr);
    EXPECT_EQ(fonts.Get("/no/such/font.ttf"), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"cannot open font /no/such/font.ttf"}));
    EXPECT_NE(fonts.GetDefault(), nullptr);
}

}  // namespace

namespace {

TEST(Text, DecodesUtf8AndMarksBrokenBytes) {
    TextScene t;
    t.text->text = "5 \xE2\x82\xAC \xC3";  // "5 €" and a cut-off two-byte sequence
    const auto layout = t.text->ComputeLayout();
    ASSERT_EQ(layout.lines.size(), 1u);
    // The lone lead byte C3 has no continuation byte and becomes U+FFFD, encoded as EF BF BD,
    // while the complete three-byte euro sign passes unchanged.
    EXPECT_EQ(layout.lines[0], "5 \xE2\x82\xAC \xEF\xBF\xBD");
    EXPECT_EQ(layout.quads.size(), 3u);  // the spaces draw nothing
}

}  // namespace
