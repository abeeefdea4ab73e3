/*
 * Compares the drawing paths that skip work with a plain evaluation of the whole target, and
 * checks copying, sampling, materials, change tracking and pooled render textures. The stamp tests
 * start two targets from identical texels, draw one through Graphics::Blit and the other through
 * StampKernel::DrawFullTarget, and require equal results. The changed box that Blit returns links
 * the parts: it limits what is copied back and what the texture records as changed. Boxes are
 * half-open, so x1 and y1 lie just outside. Tests of temporary textures need the runtime fixture,
 * which provides the pool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <tuple>

#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RenderTexturePool.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/ShaderPass.h"
#include "Engine/Render/StampKernel.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureFormatSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Pixels compared exactly: the optimised kernel must give the very same texels.
void ExpectSamePixels(const Texture& a, const Texture& b) {
    // Sizes are compared first because the loop indexes both arrays by the length of the first. A
    // failed assertion ends only this helper, not the calling test.
    ASSERT_EQ(a.GetSize(), b.GetSize());
    const auto pa = a.ReadPixels(), pb = b.ReadPixels();
    for (std::size_t i = 0; i < pa.size(); ++i) {
        // Texels are stored row by row, so the remainder by the width is x and the quotient is y.
        ASSERT_EQ(pa[i], pb[i]) << "texel " << i % a.GetWidth() << "," << i / a.GetWidth();
    }
}

// A canvas with a pattern, so blending over what is there is exercised too.
void Pattern(Texture& t) {
    // The periods 7, 5 and 3 differ, so a shift by a texel or a row shows up. Texel (8, 6) gets
    // red 1/7, green 1/5 and, since 14 % 3 is 2, alpha 2/3.
    for (int y = 0; y < t.GetHeight(); ++y)
        for (int x = 0; x < t.GetWidth(); ++x)
            t.SetPixel(x, y, Color(float(x % 7) / 7.0f, float(y % 5) / 5.0f, 0.25f, float((x + y) % 3) / 3.0f));
}

struct StampCase {
    const char* name;
    TextureFormat format;
    int width, height;
    // End points are fractions of the canvas, with 0.5, 0.5 at its centre. They may lie outside 0
    // to 1, and equal end points make a single dab.
    glm::vec2 from, to;
    float radius;
    bool brush, stencil, inverseStencil;
};
void PrintTo(const StampCase& c, std::ostream* os) { *os << c.name; }

class StampEqualsFullTarget : public ::testing::TestWithParam<StampCase> {};

TEST_P(StampEqualsFullTarget, SameTexels) {
    const StampCase& c = GetParam();
    const Shader* shader = Shader::Find(BuiltinShaders::kStamp);
    ASSERT_NE(shader, nullptr);
    Material m(shader);
    m.SetVector("_From", {c.from, 0, 0});
    m.SetVector("_To", {c.to, 0, 0});
    m.SetFloat("_Radius", c.radius);
    m.SetFloat("_Opacity", 0.8f);
    m.SetFloat("_MaxOpacity", 0.9f);
    m.SetColor("_PaintColor", Color(0.2f, 0.6f, 1.0f, 1.0f));
    Texture2D brush(8, 8);
    // The product x * y modulo 4 gives alpha values of 0, 1/3, 2/3 and 1, so the brush has holes
    // as well as full and partial cover.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) brush.SetPixel(x, y, Color(1, 1, 1, float((x * y) % 4) / 3.0f));
    brush.SetWrapMode(WrapMode::Repeat);  // repeat must not leak paint outside the radius
    Texture2D stencil(4, 4);
    Pattern(stencil);
    // A texture that the case does not ask for stays unset, so the kernel's path without it is
    // tested too.
    if (c.brush) m.SetTexture("_Brush", &brush);
    if (c.stencil) m.SetTexture("_Stencil", &stencil);
    m.SetFloat("_InverseStencil", c.inverseStencil ? 1.0f : 0.0f);

    RenderTexture optimised(c.width, c.height, c.format);
    Texture2D reference(c.width, c.height, c.format);
    // Both targets need the same starting texels, because the stamp blends over what they hold.
    Pattern(optimised);
    Pattern(reference);
    const auto before = optimised.ReadPixels();
    Graphics::Blit(nullptr, optimised, m, 0);
    StampKernel::DrawFullTarget(StampKernel::FromMaterial(m), reference);
    ExpectSamePixels(optimised, reference);
    // Without this check, two kernels that both drew nothing would pass as equal.
    EXPECT_FALSE(optimised.ReadPixels() == before) << "the stamp changed nothing";
}

// The rows pick out edges of the optimised path: end points on a corner or off the canvas, targets
// that are not square, one channel, a 512 by 512 target and a radius that covers everything. For
// the tiny radius, 0.53 * 16 is 8.48, right beside the centre of texel 8 at 8.5.
const StampCase kStampCases[] = {
    {"PointCentre", TextureFormat::RGBA8, 64, 64, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f, false, false, false},
    {"SegmentDiagonal", TextureFormat::RGBA8, 64, 48, {0.1f, 0.2f}, {0.8f, 0.7f}, 0.05f, false, false, false},
    {"OverTheCorner", TextureFormat::RGBAFloat, 40, 40, {0.0f, 1.0f}, {0.02f, 0.98f}, 0.2f, false, false, false},
    {"PartlyOutside", TextureFormat::RGBAHalf, 32, 32, {-0.1f, 0.5f}, {0.1f, 0.5f}, 0.15f, true, false, false},
    {"BrushAndStencil", TextureFormat::RGBA8, 50, 70, {0.3f, 0.3f}, {0.6f, 0.4f}, 0.12f, true, true, false},
    {"InverseStencil", TextureFormat::RFloat, 30, 30, {0.5f, 0.5f}, {0.5f, 0.6f}, 0.2f, false, true, true},
    {"TinyRadiusOneTexel", TextureFormat::RGBA8, 16, 16, {0.53f, 0.53f}, {0.53f, 0.53f}, 0.04f, false, false, false},
    {"LargeParallel", TextureFormat::RGBA8, 512, 512, {0.2f, 0.3f}, {0.7f, 0.6f}, 0.3f, true, false, false},
    {"WholeCanvasFill", TextureFormat::RGBA8, 64, 64, {0.0f, 0.0f}, {1.0f, 1.0f}, 1.0f, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Render, StampEqualsFullTarget, ::testing::ValuesIn(kStampCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The row loops against the texel-by-texel evaluation for every storage format over a table of
// radii, for points and strokes, a plain colour, a paint texture and a canvas to blend over.
enum class StampInput { PlainColour, PaintTexture, Canvas };
using RowCase = std::tuple<TextureFormat, float, bool, StampInput>;

class StampRowsEqualFullTarget : public ::testing::TestWithParam<RowCase> {};

// Test names may hold only letters, digits and underscores and must be unique, so the radius is
// written in thousandths: 0.09 with a stroke and a paint texture ends in "_r90_Stroke_Paint".
std::string RowCaseName(const ::testing::TestParamInfo<RowCase>& info) {
    const auto [format, radius, stroke, input] = info.param;
    // The order must match the StampInput enumerators, which are used as indices below.
    const char* inputs[] = {"Plain", "Paint", "Canvas"};
    return std::string(ToString(format)) + "_r" + std::to_string(static_cast<int>(radius * 1000)) + (stroke ? "_Stroke_" : "_Point_") +
           inputs[static_cast<int>(input)];
}

TEST_P(StampRowsEqualFullTarget, SameTexels) {
    const auto [format, radius, stroke, input] = GetParam();
    const int w = 96, h = 80;
    Material m(Shader::Find(BuiltinShaders::kStamp));
    m.SetVector("_From", {0.31f, 0.47f, 0, 0});
    // A point is a stroke whose end equals its start, so one kernel serves both.
    m.SetVector("_To", stroke ? glm::vec4(0.72f, 0.18f, 0, 0) : glm::vec4(0.31f, 0.47f, 0, 0));
    m.SetFloat("_Radius", radius);
    m.SetFloat("_Opacity", 0.7f);
    m.SetFloat("_MaxOpacity", 0.85f);
    m.SetColor("_PaintColor", Color(0.9f, 0.3f, 0.1f, 0.8f));
    Texture2D paint(5, 3, TextureFormat::RGBAFloat);
    Pattern(paint);
    Texture2D canvas(w, h, format);
    // This pattern differs from the one put into the targets. A pass that blended over its target
    // instead of the canvas would therefore give other texels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) canvas.SetPixel(x, y, Color(float(y % 9) / 9.0f, 0.5f, float(x % 4) / 4.0f, float(x % 6) / 6.0f));
    if (input == StampInput::PaintTexture) m.SetTexture("_Paint", &paint);
    if (input == StampInput::Canvas) m.SetTexture("_Canvas", &canvas);

    RenderTexture rows(w, h, format);
    Texture2D reference(w, h, format);
    Pattern(rows);
    Pattern(reference);
    const auto before = rows.ReadPixels();
    // Blit reports the texels it may have changed. The box must not be empty, and must agree with
    // the region the kernel computes by itself.
    const TexelRect changed = Graphics::Blit(nullptr, rows, m);
    StampKernel::DrawFullTarget(StampKernel::FromMaterial(m), reference);
    ASSERT_FALSE(changed.IsEmpty());
    EXPECT_EQ(changed, StampKernel::ChangedRegion(StampKernel::FromMaterial(m), w, h));
    const auto got = rows.ReadPixels(), want = reference.ReadPixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            // The lower edges belong to the box and the upper ones do not, so a box from 3 to 11
            // covers columns 3 to 10.
            const bool inBox = x >= changed.x0 && x < changed.x1 && y >= changed.y0 && y < changed.y1;
            // With a canvas the full evaluation writes every texel; the pass writes its box.
            if (inBox || input != StampInput::Canvas) ASSERT_EQ(got[i], want[i]) << "texel " << x << "," << y;
            else ASSERT_EQ(got[i], before[i]) << "outside the box " << x << "," << y;
        }
    }
}

// The product of 4 formats, 5 radii, 2 shapes and 3 inputs gives 120 cases.
INSTANTIATE_TEST_SUITE_P(Render, StampRowsEqualFullTarget,
                         ::testing::Combine(::testing::Values(TextureFormat::RGBA8, TextureFormat::RGBAHalf, TextureFormat::RGBAFloat,
                                                              TextureFormat::RFloat),
                                            ::testing::Values(0.006f, 0.02f, 0.09f, 0.2f, 0.6f), ::testing::Bool(),
                                            ::testing::Values(StampInput::PlainColour, StampInput::PaintTexture, StampInput::Canvas)),
                         RowCaseName);

// A large point on bytes: inside the soft rim every byte value of every channel, stamped twice
// (the second time with the settings of the first) and then in another colour, against the
// texel-by-texel evaluation. Covers the interior's integer form and its fall-back.
struct InteriorCase {
    const char* name;
    // Values outside 0 to 1 are allowed on purpose: one row has an opacity of 2, and another has
    // paint channels of 1.5 and -0.2.
    float opacity, maxOpacity;
    Color paint;
};
void PrintTo(const InteriorCase& c, std::ostream* os) { *os << c.name; }

class StampInteriorEqualsFullTarget : public ::testing::TestWithParam<InteriorCase> {};

TEST_P(StampInteriorEqualsFullTarget, SameBytes) {
    const InteriorCase& c = GetParam();
    const int side = 160;
    RenderTexture rows(side, side);
    Texture2D reference(side, side);
    // The casts give both pointers the common base type, which the braced list needs for the loop
    // to deduce one element type.
    for (Texture* t : {static_cast<Texture*>(&rows), static_cast<Texture*>(&reference)}) {
        std::uint8_t* bytes = t->Bytes().data();
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Four bytes make a texel and rows follow each other without gaps, so texel (2, 1)
                // starts at (160 + 2) * 4 = 648.
                std::uint8_t* texel = bytes + (static_cast<std::size_t>(y) * side + x) * 4;
                // The casts wrap modulo 256, which spreads the byte values over the target. At x
                // 100 and y 10, x + y * 16 is 260 and is stored as 4, while 255 - 260 is -5 and is
                // stored as 251.
                texel[0] = static_cast<std::uint8_t>(x + y * 16);
                texel[1] = static_cast<std::uint8_t>(x * 3 + y * 7);
                texel[2] = static_cast<std::uint8_t>(255 - x - y * 16);
                texel[3] = static_cast<std::uint8_t>(x * 5 + y * 16);
            }
        }
        // Writing through Bytes() goes past SetPixel, so the change has to be announced by hand.
        t->MarkChanged();
    }
    Material m(Shader::Find(BuiltinShaders::kStamp));
    m.SetFloat("_Radius", 0.45f);
    m.SetFloat("_Opacity", c.opacity);
    m.SetFloat("_MaxOpacity", c.maxOpacity);
    // The stamps build on each other: both targets keep their texels between calls, so a
    // difference in one stamp would carry into the next. A failed assertion leaves only the
    // lambda, and the position in the message tells which stamp differed.
    auto stamp = [&](glm::vec2 at, const Color& paint) {
        m.SetVector("_From", {at, 0, 0});
        m.SetVector("_To", {at, 0, 0});
        m.SetColor("_PaintColor", paint);
        Graphics::Blit(nullptr, rows, m);
        StampKernel::DrawFullTarget(StampKernel::FromMaterial(m), reference);
        ASSERT_TRUE(rows.Bytes() == reference.Bytes()) << "stamp at " << at.x << "," << at.y;
    };
    stamp({0.5f, 0.5f}, c.paint);
    stamp({0.52f, 0.49f}, c.paint);
    // The last colour inverts red and swaps green with blue: (0.2, 0.6, 1.0) becomes (0.8, 1.0,
    // 0.6). Anything remembered from the earlier paint colour would show here.
    stamp({0.47f, 0.53f}, Color(1.0f - c.paint.r, c.paint.b, c.paint.g, c.paint.a));
}

const InteriorCase kInteriorCases[] = {
    {"HalfRed", 0.5f, 1.0f, Color(1.0f, 0.0f, 0.0f, 1.0f)},
    {"OpaqueBlue", 1.0f, 1.0f, Color(0.2f, 0.6f, 1.0f, 1.0f)},
    {"FaintTranslucent", 0.07f, 1.0f, Color(0.9f, 0.3f, 0.1f, 0.8f)},
    {"CappedAlpha", 0.8f, 0.9f, Color(0.3f, 0.3f, 0.7f, 1.0f)},
    {"OverOneOpacity", 2.0f, 1.0f, Color(0.0f, 1.0f, 0.5f, 0.25f)},
    {"BrightPaint", 0.6f, 1.0f, Color(1.5f, -0.2f, 0.5f, 1.0f)},
};
INSTANTIATE_TEST_SUITE_P(Render, StampInteriorEqualsFullTarget, ::testing::ValuesIn(kInteriorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The brush's temporary-and-copy: a stamp drawn into a temporary over "_Canvas" and only the
// box it reports copied back gives the canvas a full draw and a full copy would.
struct RegionCopyCase {
    const char* name;
    TextureFormat format;
    glm::vec2 from, to;
    float radius;
};
void PrintTo(const RegionCopyCase& c, std::ostream* os) { *os << c.name; }

class RegionCopy : public ::testing::TestWithParam<RegionCopyCase> {};

TEST_P(RegionCopy, EqualsFullDrawAndFullCopy) {
    const RegionCopyCase& c = GetParam();
    const int w = 72, h = 56;
    Texture2D canvasFull(w, h, c.format), canvasBoxed(w, h, c.format);
    Pattern(canvasFull);
    Pattern(canvasBoxed);
    // The material refers to the canvas by address, so the canvas must outlive it. The stamp reads
    // the canvas while it draws into a temporary, and the canvas changes only in the copy that
    // follows.
    auto stamp = [&](Texture& canvas) {
        auto m = std::make_unique<Material>(Shader::Find(BuiltinShaders::kStamp));
        m->SetVector("_From", {c.from, 0, 0});
        m->SetVector("_To", {c.to, 0, 0});
        m->SetFloat("_Radius", c.radius);
        m->SetFloat("_Opacity", 0.9f);
        m->SetColor("_PaintColor", Color(0.1f, 0.8f, 0.4f, 1.0f));
        m->SetTexture("_Canvas", &canvas);
        return m;
    };
    // Whatever a temporary held before: the box must not let it through.
    RenderTexture tempFull(w, h, c.format), tempBoxed(w, h, c.format);
    // The same loud colour goes into both temporaries. In the boxed path, texels outside the box
    // still hold it after the draw, so copying too much would put it on the canvas.
    tempFull.Fill(Color(1.0f, 0.0f, 1.0f, 0.5f));
    tempBoxed.Fill(Color(1.0f, 0.0f, 1.0f, 0.5f));

    auto full = stamp(canvasFull);
    // The reference path writes the whole temporary and copies all of it back.
    StampKernel::DrawFullTarget(StampKernel::FromMaterial(*full), tempFull);
    Graphics::Blit(tempFull, canvasFull);

    auto boxed = stamp(canvasBoxed);
    const auto version = canvasBoxed.GetVersion();
    // Pattern has just marked the canvas as changed. Without the reset, the region read at the end
    // would include those writes too.
    canvasBoxed.ResetChangedRegion();
    const TexelRect box = Graphics::Blit(nullptr, tempBoxed, *boxed);
    Graphics::Blit(tempBoxed, canvasBoxed, box);

    ExpectSamePixels(canvasBoxed, canvasFull);
    EXPECT_GT(canvasBoxed.GetVersion(), version);
    EXPECT_EQ(canvasBoxed.GetChangedRegion(), box) << "the copy marks only its box";
    // A box as large as the 72 by 56 canvas would make the two paths identical and the test empty.
    EXPECT_LT(box.Area(), static_cast<long long>(w) * h);
}

// The last row ends at x 1.1 and y 0, so its stamp runs past the canvas and the box has to stay
// within it.
const RegionCopyCase kRegionCopyCases[] = {
    {"PointBytes", TextureFormat::RGBA8, {0.4f, 0.5f}, {0.4f, 0.5f}, 0.15f},
    {"StrokeFloats", TextureFormat::RGBAFloat, {0.2f, 0.2f}, {0.6f, 0.45f}, 0.1f},
    {"OverTheEdgeSingleChannel", TextureFormat::RFloat, {0.95f, 0.1f}, {1.1f, 0.0f}, 0.2f},
};
INSTANTIATE_TEST_SUITE_P(Render, RegionCopy, ::testing::ValuesIn(kRegionCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Copy, RegionCopiesOnlyItsBoxEvenBetweenSizes) {
    Texture2D src(8, 4, TextureFormat::RGBAFloat);
    Pattern(src);
    // The first size equals the source's and needs no resampling; the second shrinks the width and
    // stretches the height. In both, the box selects target texels and must not alter how they map
    // to the source.
    for (const glm::ivec2 size : {glm::ivec2(8, 4), glm::ivec2(5, 7)}) {
        Texture2D full(size.x, size.y, TextureFormat::RGBA8), boxed(size.x, size.y, TextureFormat::RGBA8);
        boxed.Fill(Color::Blue());
        Graphics::Blit(src, full);
        const TexelRect box{1, 1, 4, 3};
        Graphics::Blit(src, boxed, TexelRect{1, 1, 4, 3});
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                // The box {1, 1, 4, 3} holds columns 1 to 3 and rows 1 to 2, six texels. The
                // others must keep the blue they were filled with.
                const bool in = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                EXPECT_EQ(boxed.GetPixel(x, y), in ? full.GetPixel(x, y) : Color::Blue()) << size.x << "x" << size.y << " at " << x << "," << y;
            }
    }
}

TEST(Texture, ChangedRegionIsTheUnionOfWritesSinceTheReset) {
    RenderTexture t(32, 16);
    EXPECT_NE(t.GetChangedSinceVersion(), t.GetVersion() + 1) << "a new texture has no copy to patch";
    t.ResetChangedRegion();
    const auto since = t.GetVersion();
    t.SetPixel(3, 4, Color::Red());
    t.SetPixel(10, 2, Color::Red());
    // Texels (3, 4) and (10, 2) span columns 3 to 10 and rows 2 to 4. As upper edges are
    // exclusive, the union is {3, 2, 11, 5}.
    EXPECT_EQ(t.GetChangedRegion(), (TexelRect{3, 2, 11, 5}));
    EXPECT_EQ(t.GetChangedSinceVersion(), since);
    t.MarkChanged(TexelRect{30, 14, 40, 20});  // clipped to the texture
    // The marked box is cut to {30, 14, 32, 16} before it is joined to the earlier region, which
    // keeps its lower corner at 3, 2.
    EXPECT_EQ(t.GetChangedRegion(), (TexelRect{3, 2, 32, 16}));
    const auto v = t.GetVersion();
    t.MarkChanged(TexelRect{});
    EXPECT_EQ(t.GetVersion(), v) << "an empty box changes nothing";
    t.ResetChangedRegion();
    EXPECT_TRUE(t.GetChangedRegion().IsEmpty());
    Material clear(Shader::Find(BuiltinShaders::kClear));
    // A pass that sets no region has to count as a change of the whole target, or a partial update
    // would miss its texels.
    EXPECT_EQ(Graphics::Blit(nullptr, t, clear), TexelRect::Whole(32, 16)) << "a kernel reporting nothing changed it all";
    EXPECT_EQ(t.GetChangedRegion(), TexelRect::Whole(32, 16));
}

TEST(Stamp, FillMaterialUsesStepOpacityAndCoversTheCanvas) {
    Material fill(Shader::Find(BuiltinShaders::kStamp));
    fill.SetVector("_From", {0, 0, 0, 0});
    fill.SetVector("_To", {1, 1, 0, 0});
    fill.SetFloat("_Radius", 1.0f);
    // Here the strength comes from _StepOpacity and _Opacity is left unset, so the kernel has to
    // take the value from either name.
    fill.SetFloat("_StepOpacity", 1.0f);
    fill.SetFloat("_MaxOpacity", 1.0f);
    fill.SetColor("_PaintColor", Color::Red());
    RenderTexture canvas(16, 16);
    canvas.Fill(Color::Clear());
    Graphics::Blit(nullptr, canvas, fill);
    // The comparison is exact: full opacity over a clear canvas must leave no rounding trace, even
    // in the corners.
    for (const Color& c : canvas.ReadPixels()) ASSERT_EQ(c, Color::Red());
}

TEST(Stamp, CapsAlphaAtMaxOpacity) {
    Material m(Shader::Find(BuiltinShaders::kStamp));
    m.SetVector("_From", {0.5f, 0.5f, 0, 0});
    m.SetVector("_To", {0.5f, 0.5f, 0, 0});
    m.SetFloat("_Radius", 0.4f);
    m.SetFloat("_Opacity", 1.0f);
    m.SetFloat("_MaxOpacity", 0.5f);
    RenderTexture canvas(8, 8, TextureFormat::RGBAFloat);
    canvas.Fill(Color::Clear());
    // Five stamps at full opacity would push alpha to 1 if the cap held only for a single stamp.
    // The texel read below has its centre at 4.5 / 8 = 0.5625, close to the stamp's centre.
    for (int i = 0; i < 5; ++i) Graphics::Blit(nullptr, canvas, m);
    EXPECT_FLOAT_EQ(canvas.GetPixel(4, 4).a, 0.5f);
}

struct CopyCase {
    const char* name;
    int sw, sh, tw, th;
    FilterMode filter;
    std::vector<Color> expected;  // target texels, bottom row first
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class CopyBetweenSizes : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyBetweenSizes, Resamples) {
    const CopyCase& c = GetParam();
    Texture2D src(c.sw, c.sh, TextureFormat::RGBAFloat);
    // Red ramps along x: texel x holds x.
    for (int y = 0; y < c.sh; ++y)
        for (int x = 0; x < c.sw; ++x) src.SetPixel(x, y, Color(float(x), float(y), 0, 1));
    src.SetFilterMode(c.filter);
    RenderTexture dst(c.tw, c.th, TextureFormat::RGBAFloat);
    const auto version = dst.GetVersion();
    Graphics::Blit(src, dst);
    // A copy has to raise the target's version, since that is how users of the texture learn of
    // new texels.
    EXPECT_GT(dst.GetVersion(), version);
    EXPECT_EQ(dst.ReadPixels(), c.expected);
}

// A target texel's centre is scaled to the source. From 4 to 2 texels, target 0 lands on 0.5 / 2 *
// 4 = 1, the border between sources 0 and 1: bilinear gives 0.5 and point takes source 1. From 2
// to 4, target 1 lands on 0.75, a quarter of the way from centre 0.5 to centre 1.5, which gives
// 0.25.
const CopyCase kCopyCases[] = {
    // Halving with bilinear lands between two texels: the mean of each pair.
    {"DownBilinear", 4, 2, 2, 1, FilterMode::Bilinear, {Color(0.5f, 0.5f, 0, 1), Color(2.5f, 0.5f, 0, 1)}},
    {"DownPoint", 4, 2, 2, 1, FilterMode::Point, {Color(1, 1, 0, 1), Color(3, 1, 0, 1)}},
    // Doubling with bilinear: quarter steps, clamped at the border.
    {"UpBilinear", 2, 1, 4, 1, FilterMode::Bilinear,
     {Color(0, 0, 0, 1), Color(0.25f, 0, 0, 1), Color(0.75f, 0, 0, 1), Color(1, 0, 0, 1)}},
    {"SameSize", 2, 1, 2, 1, FilterMode::Bilinear, {Color(0, 0, 0, 1), Color(1, 0, 0, 1)}},
};
INSTANTIATE_TEST_SUITE_P(Render, CopyBetweenSizes, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Copy, ConvertsFloatToBytesWithClamping) {
    Texture2D src(1, 1, TextureFormat::RGBAFloat);
    src.SetPixel(0, 0, Color(2.0f, -1.0f, 0.5f, 1.0f));
    RenderTexture dst(1, 1, TextureFormat::RGBA8);
    Graphics::Blit(src, dst);
    // Values are clamped to 0 to 1 and then rounded: 2 becomes 255, -1 becomes 0, and 0.5 * 255 =
    // 127.5 becomes 128.
    EXPECT_EQ(dst.Bytes(), (std::vector<std::uint8_t>{255, 0, 128, 255}));
}

TEST(Blit, SourceThatIsTheTargetReadsASnapshot) {
    // A copy pass of a texture onto itself, shifted by resampling, must not read its own output.
    const Shader* copy = Shader::Find(BuiltinShaders::kCopy);
    Material m(copy);
    RenderTexture t(4, 1, TextureFormat::RGBAFloat);
    for (int x = 0; x < 4; ++x) t.SetPixel(x, 0, Color(float(x), 0, 0, 1));
    const auto before = t.ReadPixels();
    Graphics::Blit(&t, t, m);
    // The sizes match, so a correct copy onto itself leaves the texels as they were.
    EXPECT_EQ(t.ReadPixels(), before);
}

TEST(Blit, SelfDrawReadsASnapshotOfTheBoxThePassDeclares) {
    // Texel x takes its source's texel x - 1: reading its own output would smear texel 0 along
    // the row. The pass reads all but the last column, so only that part is snapshot.
    const char* name = "Test/ShiftRight";
    // Registered shaders outlive the test, so the name is looked up first; running the test again
    // in the same process then does not register it twice.
    if (Shader::Find(name) == nullptr) {
        auto shader = std::make_unique<Shader>(name);
        shader->AddPass({"Shift",
                         {},
                         [](const PassContext& c) {
                             // Column 0 has no left neighbour and is never written, which is why
                             // the region reported below starts at x 1.
                             for (int y = 0; y < c.target.GetHeight(); ++y)
                                 for (int x = 1; x < c.target.GetWidth(); ++x) c.target.StoreUnchecked(x, y, c.source->TexelUnchecked(x - 1, y));
                             c.changedRegion = TexelRect{1, 0, c.target.GetWidth(), c.target.GetHeight()};
                         },
                         [](const PassContext& c) { return TexelRect{0, 0, c.target.GetWidth() - 1, c.target.GetHeight()}; }});
        Shader::Register(std::move(shader));
    }
    Material m(Shader::Find(name));
    RenderTexture t(5, 2, TextureFormat::RGBAFloat);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) t.SetPixel(x, y, Color(float(x), float(y), 0, 1));
    t.ResetChangedRegion();
    EXPECT_EQ(Graphics::Blit(&t, t, m), (TexelRect{1, 0, 5, 2}));
    // A row of 0 1 2 3 4 must become 0 0 1 2 3. Reading its own output would turn it into zeros.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(t.GetPixel(x, y), Color(float(std::max(x - 1, 0)), float(y), 0, 1)) << x << "," << y;
    EXPECT_EQ(t.GetChangedRegion(), (TexelRect{1, 0, 5, 2}));
}

TEST(Blit, MaterialWithoutShaderLogsAndDrawsNothing) {
    TestSupport::LogCapture log;
    Material m(nullptr, "Broken");
    RenderTexture t(2, 2);
    t.Fill(Color::Red());
    Graphics::Blit(nullptr, t, m);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Material \"Broken\" has no shader; nothing drawn"}));
    EXPECT_EQ(t.GetPixel(1, 1), Color::Red());
    // A missing shader is logged and skipped, but a pass index that the shader does not have
    // throws.
    EXPECT_THROW(Graphics::Blit(nullptr, t, Material(Shader::Find(BuiltinShaders::kClear)), 3), std::out_of_range);
}

TEST(Texture, SamplingWrapsAndFilters) {
    Texture2D t(2, 1, TextureFormat::RGBAFloat);
    t.SetPixel(0, 0, Color(0, 0, 0, 1));
    t.SetPixel(1, 0, Color(1, 0, 0, 1));
    t.SetWrapMode(WrapMode::Repeat);
    // Halfway between texel 1 and the wrapped texel 0.
    EXPECT_FLOAT_EQ(t.Sample({1.0f, 0.5f}).r, 0.5f);
    t.SetWrapMode(WrapMode::Clamp);
    EXPECT_FLOAT_EQ(t.Sample({1.0f, 0.5f}).r, 1.0f);
    t.SetFilterMode(FilterMode::Point);
    // Point filtering takes the texel that holds the position: 0.49 * 2 = 0.98 is still in texel
    // 0. GetPixel applies no wrap mode, so index 2 throws.
    EXPECT_FLOAT_EQ(t.Sample({0.49f, 0.5f}).r, 0.0f);
    EXPECT_THROW(t.GetPixel(2, 0), std::out_of_range);
}

TEST(Material, CopyIsIndependentAndHasPropertyFollowsTheShader) {
    Material a(Shader::Find(BuiltinShaders::kStamp), "Paint");
    a.SetFloat("_Radius", 0.1f);
    a.SetTextureScale("_MainTex", {3, 4});
    a.EnableKeyword("SOFT");
    Material b(a);
    b.SetFloat("_Radius", 0.5f);
    b.DisableKeyword("SOFT");
    EXPECT_FLOAT_EQ(a.GetFloat("_Radius"), 0.1f);
    EXPECT_TRUE(a.IsKeywordEnabled("SOFT"));
    EXPECT_FALSE(b.IsKeywordEnabled("SOFT"));
    // The scale was set under "_MainTex" and is read here without a name, so the two must mean the
    // same texture slot.
    EXPECT_EQ(b.GetTextureScale(), glm::vec2(3, 4));
    EXPECT_TRUE(a.HasProperty("_Brush"));  // declared by the shader, never set
    EXPECT_FALSE(a.HasProperty("_Nothing"));
    // The queue comes from the shader until the material sets its own value.
    EXPECT_EQ(a.GetRenderQueue(), Shader::kTransparentQueue);
    a.SetRenderQueue(2500);
    EXPECT_EQ(a.GetRenderQueue(), 2500);
}

TEST(Material, TextureReadsAsNullOnceDestroyed) {
    Material m(Shader::Find(BuiltinShaders::kCopy));
    {
        Texture2D t(1, 1);
        m.SetMainTexture(&t);
        EXPECT_EQ(m.GetMainTexture(), &t);
    }
    // The material does not own its texture. The reference must turn to null when the texture
    // dies, and not keep the old address.
    EXPECT_EQ(m.GetMainTexture(), nullptr);
}

class RenderTexturePoolTest : public TestSupport::RuntimeFixture {
protected:
    // Format support is shared static state, so it is restored here; otherwise a format switched
    // off by one test would stay off for later ones.
    void TearDown() override { TextureFormatSupport::Reset(); }
};

TEST_F(RenderTexturePoolTest, ReusesBySizeAndFormat) {
    auto& pool = runtime->GetService<RenderTexturePool>();
    RenderTexture* a = RenderTexture::GetTemporary(64, 64);
    a->SetFilterMode(FilterMode::Point);
    RenderTexture::ReleaseTemporary(a);
    // The released 64 by 64 texture is free at this point, but its format differs, so this request
    // must get another one.
    RenderTexture* other = RenderTexture::GetTemporary(64, 64, TextureFormat::RGBAFloat);
    RenderTexture* again = RenderTexture::GetTemporary(64, 64);
    EXPECT_EQ(again, a);
    EXPECT_NE(other, a);
    EXPECT_TRUE(again->IsTemporary());
    // The filter mode was set to Point before the release. A reused texture must come back with
    // default settings, or one user's choice would leak to the next.
    EXPECT_EQ(again->GetFilterMode(), FilterMode::Bilinear);
    RenderTexture* second = RenderTexture::GetTemporary(64, 64);
    EXPECT_NE(second, again);  // in use: not handed out twice
    // The three in use are other, again and second.
    EXPECT_EQ(pool.InUseCount(), 3u);
    RenderTexture::ReleaseTemporary(second);
    // Only free textures are dropped, so the two still handed out stay counted.
    pool.ReleaseUnused();
    EXPECT_EQ(pool.FreeCount(), 0u);
    EXPECT_EQ(pool.InUseCount(), 2u);
}

TEST_F(RenderTexturePoolTest, BadReleasesAreLogged) {
    TestSupport::LogCapture log;
    RenderTexture own(4, 4, TextureFormat::RGBA8, "Own");
    RenderTexture::ReleaseTemporary(&own);
    RenderTexture* t = RenderTexture::GetTemporary(4, 4);
    RenderTexture::ReleaseTemporary(t);
    // Neither wrong release throws. Each logs its own message, so the pool has to tell a texture
    // it never handed out from one that was already returned.
    RenderTexture::ReleaseTemporary(t);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Released a render texture that is not a temporary one",
                                                        "Temporary render texture released twice"}));
}

TEST_F(RenderTexturePoolTest, UnsupportedFormatFallsBackToBytes) {
    TestSupport::LogCapture log;
    TextureFormatSupport::SetSupported(TextureFormat::RGBAHalf, false);
    EXPECT_FALSE(TextureFormatSupport::IsSupported(TextureFormat::RGBAHalf));
    RenderTexture t(8, 8, TextureFormat::RGBAHalf, "Velocity");
    EXPECT_EQ(t.GetFormat(), TextureFormat::RGBA8);
    // The message is checked before the temporaries below are requested in the same unsupported
    // format.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Render texture format RGBAHalf is not supported; \"Velocity\" uses RGBA8"}));
    RenderTexture* tmp = RenderTexture::GetTemporary(8, 8, TextureFormat::RGBAHalf);
    RenderTexture::ReleaseTemporary(tmp);
    // The pooled texture is stored under the format it fell back to. The request has to be
    // translated the same way before the search, or it would never find the free texture.
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8, TextureFormat::RGBAHalf), tmp);
}

TEST(Texture, VersionChangesOnEveryWrite) {
    RenderTexture t(4, 4);
    Material clear(Shader::Find(BuiltinShaders::kClear));
    clear.SetColor("_Color", Color::Blue());
    auto v = t.GetVersion();
    t.SetPixel(0, 0, Color::Red());
    EXPECT_GT(t.GetVersion(), v);
    // The version is read again before each write, so that every kind of write has to raise it by
    // itself.
    v = t.GetVersion();
    Graphics::Blit(nullptr, t, clear);
    EXPECT_GT(t.GetVersion(), v);
    EXPECT_EQ(t.GetPixel(3, 3), Color::Blue());
    v = t.GetVersion();
    Graphics::Clear(t, Color::Green());
    EXPECT_GT(t.GetVersion(), v);
    EXPECT_EQ(t.GetPixel(2, 1), Color::Green());
}

}  // namespace
