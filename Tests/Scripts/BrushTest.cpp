#include <gtest/gtest.h>

#include <cstring>

#include "Corvel/ScratchAndPaint/Brush.h"
#include "Corvel/ScratchAndPaint/BrushShaders.h"
#include "Corvel/ScratchAndPaint/BrushTool.h"
#include "Corvel/ScratchAndPaint/PaintTool.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Graphics.h"
#include "Scripts/BrushLD.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Ombrix::Corvel::ScratchAndPaint::Brush;
using Ombrix::Corvel::ScratchAndPaint::BrushShaders;
using Ombrix::Corvel::ScratchAndPaint::BrushTool;

template <class B>
B* MakeBrush(Engine::SceneObject* parent, const char* name, const char* shader) {
    auto* o = Engine::SceneObject::Create(name, parent);
    o->SetActive(false);
    auto* b = o->AddComponent<B>();
    b->PaintShader = Engine::Shader::Find(shader);
    o->SetActive(true);
    return b;
}

bool SameTexels(const Engine::Texture& a, const Engine::Texture& b) {
    return a.Bytes().size() == b.Bytes().size() && std::memcmp(a.Bytes().data(), b.Bytes().data(), a.Bytes().size()) == 0;
}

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
    const std::vector<std::uint8_t> saved = tool->GetPaintTexture()->Bytes();

    tool->Paint({0.75f, 0.75f}, {0.6f, 0.8f});
    tool->Erase({0.25f, 0.25f});
    EXPECT_LT(AlphaAt(*tool->GetPaintTexture(), 0.25f, 0.25f), 0.1f) << "erased";
    tool->RestoreCheckpoint();
    EXPECT_EQ(tool->GetPaintTexture()->Bytes(), saved);
    EXPECT_EQ(AlphaAt(*tool->GetStencilTexture(), 0.7f, 0.78f), 0.0f);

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
    for (Engine::RenderTexture* t : {&a, &b}) t->Fill(Engine::Color(0.1f, 0.6f, 0.2f, 0.5f));
    composed->SetCanvas(&a);
    blended->SetCanvas(&b);
    for (Brush* brush : {static_cast<Brush*>(composed), static_cast<Brush*>(blended)}) {
        brush->SetPaint(Engine::Color(0.9f, 0.8f, 0.1f, 1.0f));
        brush->SetPaintRadius(0.08f);
        brush->SetPaintStepOpacity(0.6f);
        brush->SetPaintMaxOpacity(0.9f);
        brush->Paint({0.2f, 0.3f}, {0.7f, 0.5f});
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
    EXPECT_GT(AlphaAt(a, 0.3f, 0.35f), 0.5f) << "outside the erase stamp";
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
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"Brush on 'Loose': a stamp without a canvas; nothing drawn.",
                                        "Brush on 'Loose': a fill without a canvas; nothing drawn."}));
}

}  // namespace
