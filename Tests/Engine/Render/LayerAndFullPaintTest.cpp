/*
 * Checks two ways of drawing one texture onto another: a layer blended over the target, and a full
 * paint that tiles and turns its source. Patterned textures give each position its own colour, so
 * a shifted, mirrored or wrongly scaled result shows up as a wrong texel. Drawing into a box is
 * compared with a full draw of the same inputs, while the paint is compared with a formula naming
 * the source texel for each target texel. The region a draw returns is checked too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/LayerKernel.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/Texture2D.h"

using namespace Engine;

namespace {

// A texture whose every texel differs: red and green follow x and y, alpha a checker.
void Pattern(Texture& t, bool transparentCells) {
    for (int y = 0; y < t.GetHeight(); ++y)
        for (int x = 0; x < t.GetWidth(); ++x) {
            // Blocks of 3 x 2 texels are fully clear where their indices sum to a multiple of 3;
            // elsewhere alpha alternates between 1 and 0.5. So (0, 0) is clear, (3, 0) opaque and
            // (4, 0) half.
            const float a = transparentCells ? (((x / 3 + y / 2) % 3 == 0) ? 0.0f : ((x + y) % 2 ? 1.0f : 0.5f)) : 1.0f;
            t.SetPixel(x, y, Color(float(x) / float(t.GetWidth()), float(y) / float(t.GetHeight()), 0.3f, a));
        }
}

std::vector<Color> Pixels(const Texture& t) { return t.ReadPixels(); }

TEST(Layer, OpaqueReplacesClearKeepsAndHalfMixes) {
    struct Case {
        Color source, target, expected;
    };
    const Color blue(0, 0, 1, 1), red(1, 0, 0, 1);
    // In the half case the target keeps 1 - 128/255 = 127/255 of its red and gains 128/255 of
    // blue.
    for (const Case& c : {Case{blue, red, blue}, Case{Color(0, 0, 1, 0), red, red},
                          Case{Color(0, 0, 1, 128.0f / 255.0f), red, Color(127.0f / 255.0f, 0, 128.0f / 255.0f, 1)},
                          Case{Color(0, 0, 1, 1), Color(1, 0, 0, 0), blue}}) {
        RenderTexture source(2, 2), target(2, 2);
        source.Fill(c.source);
        target.Fill(c.target);
        Material m(Shader::Find(BuiltinShaders::kLayer));
        // The whole target is reported even when the layer is fully clear and changes no texel.
        EXPECT_EQ(Graphics::Blit(&source, target, m), TexelRect::Whole(2, 2));
        const Color got = target.GetPixel(1, 1);
        // One 8-bit step of rounding is allowed.
        EXPECT_NEAR(got.r, c.expected.r, 1.0f / 255.0f);
        EXPECT_NEAR(got.g, c.expected.g, 1.0f / 255.0f);
        EXPECT_NEAR(got.b, c.expected.b, 1.0f / 255.0f);
        EXPECT_NEAR(got.a, c.expected.a, 1.0f / 255.0f);
    }
}

// A layer over a box gives inside it what the full layer gives, and leaves the rest alone;
// the same for a copy of another size resampled into the box first (how a floor is rebuilt).
TEST(Layer, ABoxGivesTheFullDrawsTexelsInsideAndNothingOutside) {
    // The boxes are an inner one, the whole target, one hanging over the edges that clips to (0,
    // 10, 5, 16), and one of zero width. The right and bottom limits are exclusive.
    const TexelRect boxes[] = {{3, 2, 11, 9}, {0, 0, 16, 16}, {-4, 10, 5, 30}, {7, 7, 7, 9}};
    Texture2D base(8, 8, TextureFormat::RGBA8, "Base");
    Pattern(base, false);
    RenderTexture layer(16, 16);
    Pattern(layer, true);
    for (const TexelRect& box : boxes) {
        SCOPED_TRACE(testing::Message() << box.x0 << "," << box.y0 << " " << box.x1 << "," << box.y1);
        RenderTexture full(16, 16), boxed(16, 16), untouched(16, 16);
        // All three start from the same fill, so the untouched one supplies the expected colour
        // outside the box.
        for (RenderTexture* t : {&full, &boxed, &untouched}) t->Fill(Color(0.1f, 0.2f, 0.9f, 1.0f));
        Graphics::Blit(base, full);
        Material m(Shader::Find(BuiltinShaders::kLayer));
        Graphics::Blit(&layer, full, m);
        // The 8 x 8 base must be sampled as if it covered all 16 x 16 texels; squeezing it into
        // the box would give other colours than the full draw.
        Graphics::Blit(base, boxed, box);
        const TexelRect wrote = LayerKernel::DrawRegion(layer, boxed, box);
        EXPECT_EQ(wrote, box.Clipped(16, 16));
        const auto f = Pixels(full), b = Pixels(boxed), u = Pixels(untouched);
        const TexelRect in = box.Clipped(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool inside = x >= in.x0 && x < in.x1 && y >= in.y0 && y < in.y1;
                // Exact equality, so the boxed draw may not differ from the full one even by
                // rounding.
                ASSERT_EQ(b[y * 16 + x], inside ? f[y * 16 + x] : u[y * 16 + x]) << x << "," << y;
            }
    }
}

TEST(FullPaint, TilesTheSourceAtTheRadiusAndTurnsThePattern) {
    Texture2D tile(4, 4, TextureFormat::RGBA8, "Tile");
    // With point filtering each target texel is exactly one source texel, so results can be
    // compared without a tolerance.
    tile.SetFilterMode(FilterMode::Point);
    Pattern(tile, false);
    Material m(Shader::Find(BuiltinShaders::kFullPaint));
    struct Case {
        float rotation, radius;
        int size;
        // Which source texel lands on target (x, y).
        int (*sx)(int x, int y, int n);
        int (*sy)(int x, int y, int n);
    };
    // A radius of 0.5 fits the tile once across the target, and 0.25 fits it twice, so x = 5 of 8
    // reads column 1. At 90 degrees target (0, 0) reads source (3, 0); at -90 it reads (0, 3).
    const Case cases[] = {
        {0.0f, 0.5f, 4, [](int x, int, int) { return x; }, [](int, int y, int) { return y; }},
        {0.0f, 0.25f, 8, [](int x, int, int) { return x % 4; }, [](int, int y, int) { return y % 4; }},
        {180.0f, 0.5f, 4, [](int x, int, int n) { return n - 1 - x; }, [](int, int y, int n) { return n - 1 - y; }},
        {90.0f, 0.5f, 4, [](int, int y, int n) { return n - 1 - y; }, [](int x, int, int) { return x; }},
        {-90.0f, 0.5f, 4, [](int, int y, int) { return y; }, [](int x, int, int n) { return n - 1 - x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " deg, radius " << c.radius);
        RenderTexture target(c.size, c.size);
        m.SetFloat("_Rotation", c.rotation);
        m.SetFloat("_Radius", c.radius);
        Graphics::Blit(&tile, target, m);
        // The formulas get the tile's size, 4, and not the target's, which is 8 in the repeated
        // case.
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) ASSERT_EQ(target.GetPixel(x, y), tile.GetPixel(c.sx(x, y, 4), c.sy(x, y, 4))) << x << "," << y;
    }
}

TEST(FullPaint, ATransparentLayerAddsToTheTargetAndABadRadiusDrawsNothing) {
    RenderTexture layer(4, 4), target(4, 4);
    layer.Fill(Color(0, 0, 0, 0));
    // With no turn and a radius of 0.5 texels map one to one, so this single opaque texel lands on
    // the same coordinates and the rest of the target stays red.
    layer.SetPixel(1, 2, Color(0, 1, 0, 1));
    target.Fill(Color(1, 0, 0, 1));
    Material m(Shader::Find(BuiltinShaders::kFullPaint));
    m.SetFloat("_Rotation", 0.0f);
    m.SetFloat("_Radius", 0.5f);
    Graphics::Blit(&layer, target, m);
    EXPECT_EQ(target.GetPixel(1, 2), Color(0, 1, 0, 1));
    EXPECT_EQ(target.GetPixel(2, 2), Color(1, 0, 0, 1));
    // A radius of zero or below yields an empty region instead of a draw.
    for (float bad : {0.0f, -0.1f}) {
        m.SetFloat("_Radius", bad);
        EXPECT_TRUE(Graphics::Blit(&layer, target, m).IsEmpty());
    }
}

}  // namespace
