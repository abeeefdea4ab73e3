/*
 * Checks the painting brushes by reading canvas texels back after strokes, stamps, fills and
 * checkpoints. MakeBrush and MakeTool build scene objects and activate them once shaders and
 * brushes are assigned; canvas, colour, radius and opacity follow before the first stamp. One test
 * runs Brush and BrushLD on twin canvases, another compares BrushLD's dot with ReferenceDot. Both
 * demand equal bytes, so a change in rounding on one side is enough to fail them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Corvel/ScratchAndPaint/Brush.h"
#include "Corvel/ScratchAndPaint/BrushShaders.h"
#include "Corvel/ScratchAndPaint/BrushTool.h"
#include "Corvel/ScratchAndPaint/PaintTool.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture2D.h"
#include "Scripts/BrushLD.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Ombrix::Corvel::ScratchAndPaint::Brush;
using Ombrix::Corvel::ScratchAndPaint::BrushShaders;
using Ombrix::Corvel::ScratchAndPaint::BrushTool;

template <class B>
B* MakeBrush(Engine::SceneObject* parent, const char* name, const char* shader) {
    // The object stays inactive until PaintShader is set, so activation finds the shader in place.
    auto* o = Engine::SceneObject::Create(name, parent);
    o->SetActive(false);
    auto* b = o->AddComponent<B>();
    b->PaintShader = Engine::Shader::Find(shader);
    o->SetActive(true);
    return b;
}

// The sizes are compared first because memcmp reads a's length from both buffers and would run
// past a shorter b.
bool SameTexels(const Engine::Texture& a, const Engine::Texture& b) {
    return a.Bytes().size() == b.Bytes().size() && std::memcmp(a.Bytes().data(), b.Bytes().data(), a.Bytes().size()) == 0;
}

// Truncates uv to a texel: u = 0.95 on a 128-wide canvas gives 121.6, so column 121. The lookup is
// unchecked, so u and v must be at least 0 and below 1; u = 1 would ask for column 128, one past
// the last.
float AlphaAt(const Engine::Texture& t, float u, float v) {
    return t.TexelUnchecked(static_cast<int>(u * t.GetWidth()), static_cast<int>(v * t.GetHeight())).a;
}

class BrushTest : public TestSupport::RuntimeFixture {
protected:
    // A brush tool with paint, erase and stencil paint brushes (no stencil erase).
    BrushTool* MakeTool() {
        auto* root = Engine::SceneObject::Create("Tool");
        root->SetActive(false);
        auto* paint = MakeBrush<Brush>(root, "Paint", BrushShaders::kPaint);
        auto* erase = MakeBrush<Brush>(root, "Erase", BrushShaders::kErase);
        auto* stencil = MakeBrush<Brush>(root, "StencilPaint", BrushShaders::kPaint);
        auto* tool = root->AddComponent<BrushTool>();
        tool->PaintBrush = paint;
        tool->EraseBrush = erase;
        tool->StencilPaintBrush = stencil;
        root->SetActive(true);
        tool->ResetBrush();
        tool->SetPaintRadius(0.05f);
        // Full step opacity lets a single stamp lift the alpha at its centre above the 0.9 asked
        // for below.
        tool->SetPaintStepOpacity(1.0f);
        tool->SetPaint(Engine::Color(1.0f, 0.2f, 0.1f, 1.0f));
        tool->SetStencilPaint(Engine::Color::White());
        return tool;
    }
};

TEST_F(BrushTest, CheckpointRestoreAndResetBringTheCanvasesBack) {
    BrushTool* tool = MakeTool();
    tool->Paint({0.25f, 0.25f});
    EXPECT_GT(AlphaAt(*tool->GetPaintTexture(), 0.25f, 0.25f), 0.9f);
    EXPECT_GT(AlphaAt(*tool->GetStencilTexture(), 0.25f, 0.25f), 0.9f);
    tool->MakeCheckpoint();
    EXPECT_EQ(AlphaAt(*tool->GetStencilTexture(), 0.25f, 0.25f), 0.0f) << "a checkpoint clears the stencil canvas";
    // A copy, since the strokes below go on changing the live canvas.
    const std::vector<std::uint8_t> saved = tool->GetPaintTexture()->Bytes();

    tool->Paint({0.75f, 0.75f}, {0.6f, 0.8f});
    tool->Erase({0.25f, 0.25f});
    EXPECT_LT(AlphaAt(*tool->GetPaintTexture(), 0.25f, 0.25f), 0.1f) << "erased";
    tool->RestoreCheckpoint();
    EXPECT_EQ(tool->GetPaintTexture()->Bytes(), saved);
    // This point lies about 0.013 from the line between the stroke's two ends, inside the 0.05
    // radius. Zero here shows that restoring also wipes stencil paint added since the checkpoint.
    EXPECT_EQ(AlphaAt(*tool->GetStencilTexture(), 0.7f, 0.78f), 0.0f);

    // The reset has to empty the checkpoint too: if the old picture were still in it, the restore
    // that follows would bring back the paint at (0.25, 0.25).
    tool->ResetBrush();
    tool->RestoreCheckpoint();
    for (Engine::RenderTexture* t : {tool->GetPaintTexture(), tool->GetStencilTexture(), tool->GetCheckpointTexture()}) {
        for (float u : {0.25f, 0.5f, 0.75f}) EXPECT_EQ(AlphaAt(*t, u, u), 0.0f) << t->GetName();
    }
}

TEST_F(BrushTest, ComposedStampEqualsBlendedStampAndFullFillsEverything) {
    auto* root = Engine::SceneObject::Create("Brushes");
    Brush* composed = MakeBrush<Brush>(root, "Composed", BrushShaders::kPaint);
    BrushLD* blended = MakeBrush<BrushLD>(root, "Blended", BrushShaders::kPaintBlend);
    Engine::RenderTexture a(128, 128), b(128, 128);
    // Starting coloured and half transparent makes the result depend on how a stamp mixes with
    // what lies below it, alpha included.
    for (Engine::RenderTexture* t : {&a, &b}) t->Fill(Engine::Color(0.1f, 0.6f, 0.2f, 0.5f));
    composed->SetCanvas(&a);
    blended->SetCanvas(&b);
    for (Brush* brush : {static_cast<Brush*>(composed), static_cast<Brush*>(blended)}) {
        brush->SetPaint(Engine::Color(0.9f, 0.8f, 0.1f, 1.0f));
        brush->SetPaintRadius(0.08f);
        brush->SetPaintStepOpacity(0.6f);
        brush->SetPaintMaxOpacity(0.9f);
        brush->Paint({0.2f, 0.3f}, {0.7f, 0.5f});
        // This dot overlaps the stroke, whose line passes about 0.074 away with a radius of 0.08,
        // so stamping over fresh paint is compared as well.
        brush->Paint({0.5f, 0.5f});
    }
    EXPECT_TRUE(SameTexels(a, b));
    EXPECT_GT(AlphaAt(a, 0.5f, 0.5f), 0.5f);
    // Erasing the same way: composed and blended agree, and the alpha under the stamp drops.
    Brush* composedErase = MakeBrush<Brush>(root, "ComposedErase", BrushShaders::kErase);
    BrushLD* blendedErase = MakeBrush<BrushLD>(root, "BlendedErase", BrushShaders::kEraseBlend);
    composedErase->SetCanvas(&a);
    blendedErase->SetCanvas(&b);
    for (Brush* brush : {static_cast<Brush*>(composedErase), static_cast<Brush*>(blendedErase)}) {
        brush->SetPaintRadius(0.05f);
        brush->SetPaintStepOpacity(1.0f);
        brush->Paint({0.5f, 0.5f});
    }
    EXPECT_TRUE(SameTexels(a, b));
    EXPECT_LT(AlphaAt(a, 0.5f, 0.5f), 0.05f);
    // 0.25 away from the erase centre, five times its radius, and on the earlier stroke.
    EXPECT_GT(AlphaAt(a, 0.3f, 0.35f), 0.5f) << "outside the erase stamp";
    // The fill has to reach alpha 1 although this brush still has a step opacity of 0.6 and a
    // maximum of 0.9.
    composed->PaintFull();
    for (float u : {0.05f, 0.5f, 0.95f}) EXPECT_NEAR(AlphaAt(a, u, 0.95f), 1.0f, 1e-2f);
}

TEST_F(BrushTest, BindingAPaintJobSetsTheBrushesUpAndPaintsACleanJobFull) {
    BrushTool* tool = MakeTool();
    auto* object = Engine::SceneObject::Create("PaintTool");
    auto* paint = object->AddComponent<Ombrix::Corvel::ScratchAndPaint::PaintTool>();
    paint->BrushTool = tool;
    auto settings = std::make_shared<Ombrix::Corvel::ScratchAndPaint::PaintToolSettings>();
    settings->PaintRadius = 0.1f;
    settings->PaintStepOpacity = 1.0f;
    settings->PaintMaxOpacity = 1.0f;
    settings->PaintingClean = true;
    Ombrix::Corvel::ScratchAndPaint::PaintData job;
    job.ToolData = std::make_shared<Ombrix::Corvel::ScratchAndPaint::ToolData>();
    job.ToolData->PaintSettings = settings;
    paint->SetPaintData(job);
    for (float u : {0.05f, 0.5f, 0.95f}) EXPECT_NEAR(AlphaAt(*tool->GetPaintTexture(), u, u), 1.0f, 1e-2f);
    EXPECT_EQ(tool->PaintBrush->GetStampMaterial()->GetFloat("_Radius"), 0.1f);
}

TEST_F(BrushTest, AStampWithoutACanvasIsAnErrorNamingTheObject) {
    TestSupport::LogCapture log;
    Brush* brush = MakeBrush<Brush>(nullptr, "Loose", BrushShaders::kPaint);
    brush->Paint({0.5f, 0.5f});
    brush->PaintFull();
    // The whole list is compared, so an extra error, even one logged while the brush was created,
    // fails the test just as a lost one does.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"Brush on 'Loose': a stamp without a canvas; nothing drawn.",
                                        "Brush on 'Loose': a fill without a canvas; nothing drawn."}));
}

// The solid dot's row loop (the mowing mask's every stamp) against the same dot evaluated texel by
// texel over the whole canvas: the very same bytes, whatever the canvas width (blocks and their
// tails), the radius, a dot over the edge, with the brush's shape or the round soft rim.
struct DotCase {
    const char* name;
    int side;
    // Centre in uv; it may lie outside 0..1, as in the last case.
    glm::vec2 at;
    // In uv units: 0.02 on a 64-wide canvas is 1.28 texels.
    float radius;
    bool shaped;
    Engine::Color paint;
};

void ReferenceDot(Engine::Texture& canvas, const DotCase& c, const Engine::Texture* brush) {
    constexpr int n = BrushLD::kShapeTableSize;
    const int w = canvas.GetWidth(), h = canvas.GetHeight();
    // inv turns an offset from the centre into shape-table cells: once n * 0.5 is added, -r maps
    // to 0, the centre to n / 2 and +r to n, which the clamp below brings back to n - 1.
    const float r = c.radius, r2 = r * r, rimStart = r * 0.75f, inv = static_cast<float>(n) * 0.5f / r;
    const float paint[3] = {c.paint.r * 255.0f, c.paint.g * 255.0f, c.paint.b * 255.0f};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Offsets are measured from texel centres: on a 100-wide canvas with the dot at 0.5,
            // column 50 gives 0.505 - 0.5 = 0.005.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - c.at.x;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - c.at.y;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= r2) continue;
            float a;
            if (brush != nullptr) {
                const int tx = std::clamp(static_cast<int>(dx * inv + n * 0.5f), 0, n - 1);
                const int ty = std::clamp(static_cast<int>(dy * inv + n * 0.5f), 0, n - 1);
                a = brush->Sample({(static_cast<float>(tx) + 0.5f) / n, (static_cast<float>(ty) + 0.5f) / n}).a;
            } else {
                // Smoothstep over the outer quarter of the radius: at 0.875 r, k is 0.5 and a is 1
                // - 0.25 * 2 = 0.5. Nearer than 0.75 r the clamp keeps k at 0, so the paint is
                // solid.
                const float k = std::clamp((std::sqrt(d2) - rimStart) / (r - rimStart), 0.0f, 1.0f);
                a = 1.0f - k * k * (3.0f - 2.0f * k);
            }
            if (a <= 0.0f) continue;
            std::uint8_t* texel = canvas.Bytes().data() + (static_cast<std::size_t>(y) * w + x) * 4;
            // Adding 0.5 before the truncating cast rounds to the nearest byte.
            for (int ch = 0; ch < 3; ++ch) texel[ch] = static_cast<std::uint8_t>(texel[ch] + (paint[ch] - texel[ch]) * a + 0.5f);
            // Alpha climbs towards 255 whatever the paint's own alpha is: 85 at a = 0.5 becomes
            // 170.
            texel[3] = static_cast<std::uint8_t>(texel[3] + (255.0f - texel[3]) * a + 0.5f);
        }
    }
}

class SolidDot : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<DotCase> {};

TEST_P(SolidDot, EqualsTheTexelByTexelDot) {
    const DotCase& c = GetParam();
    Engine::Texture2D brushShape(32, 32);
    // Neighbours differ strongly (0 at the origin, 0.7 one column on, 0.3 one row on), so reading
    // the shape one cell off changes the bytes.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) brushShape.SetPixel(x, y, Engine::Color(1, 1, 1, static_cast<float>((x * 7 + y * 3) % 11) / 10.0f));
    Engine::RenderTexture canvas(c.side, c.side), reference(c.side, c.side);
    for (Engine::RenderTexture* t : {&canvas, &reference}) {
        for (int y = 0; y < c.side; ++y)
            for (int x = 0; x < c.side; ++x)
                t->SetPixel(x, y, Engine::Color(float(x % 7) / 7.0f, float(y % 5) / 5.0f, 0.25f, float((x + y) % 3) / 3.0f));
    }
    BrushLD* brush = MakeBrush<BrushLD>(nullptr, "Dot", BrushShaders::kPaintBlend);
    brush->SetCanvas(&canvas);
    brush->SetPaint(c.paint);
    brush->SetPaintRadius(c.radius);
    // ReferenceDot has no opacity term, so the two can agree only at full step opacity.
    brush->SetPaintStepOpacity(1.0f);
    if (c.shaped) brush->SetBrush(&brushShape);
    const auto before = canvas.Bytes();
    brush->Paint(c.at);
    ReferenceDot(reference, c, c.shaped ? &brushShape : nullptr);
    EXPECT_NE(canvas.Bytes(), before) << "the dot changed nothing";
    for (std::size_t i = 0; i < canvas.Bytes().size(); ++i) {
        // Turns the byte index back into a place: with side 100, byte 20205 is texel 5051, so
        // column 51, row 50, channel 1.
        ASSERT_EQ(canvas.Bytes()[i], reference.Bytes()[i]) << "texel " << (i / 4) % c.side << "," << (i / 4) / c.side << " channel " << i % 4;
    }
}

const DotCase kDotCases[] = {
    {"MaskShaped", 256, {0.41f, 0.57f}, 0.1f, true, Engine::Color(0.0f, 0.0f, 0.0f, 1.0f)},
    {"OddWidthRound", 100, {0.5f, 0.5f}, 0.2f, false, Engine::Color(0.3f, 0.6f, 0.9f, 1.0f)},
    {"TinyShaped", 64, {0.53f, 0.47f}, 0.02f, true, Engine::Color(0.9f, 0.1f, 0.4f, 1.0f)},
    {"OverTheCornerShaped", 96, {0.98f, 0.03f}, 0.15f, true, Engine::Color(0.2f, 0.8f, 0.3f, 1.0f)},
    {"OverTheEdgeRound", 80, {-0.05f, 0.6f}, 0.3f, false, Engine::Color(1.0f, 1.0f, 0.0f, 1.0f)},
};
INSTANTIATE_TEST_SUITE_P(BrushLD, SolidDot, ::testing::ValuesIn(kDotCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
