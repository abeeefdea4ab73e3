/*
 * Tests the tile laying tool by itself, from its cell arithmetic to the textures it leaves on
 * floor and walls. Two tests call static functions; the rest use a fixture with a small pool,
 * generated textures and a short particle effect. Laying a cell records it at once and starts a
 * falling tile; the stamp and the haptic pulse follow when the tile lands, and the canvas is then
 * rebuilt over the stamped box. Most tests therefore step time between laying and checking.
 * Expected canvases are computed independently from the bare floor and the tool's paint texture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/Template.h"
#include "Engine/Mesh/Mesh.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleSystemRenderer.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/LayerKernel.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Shader.h"
#include "Scripts/BrushLD.h"
#include "Scripts/TileLaying/PaintController.h"
#include "Scripts/TileLaying/TileLayingTool.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Kerno/UI/UiFixture.h"

namespace {

using Cell = TileLayingTool::Cell;

// A cell is two radii wide, so radius 0.1 gives 5 cells an axis: 0.19 / 0.2 = 0.95 falls in cell 0
// and 0.21 / 0.2 = 1.05 in cell 1. At 1.0 the quotient is 5, one past the end, and must come back
// as 4. Values outside 0 to 1 go to the nearest edge cell. Radius 0.5 leaves a single cell.
TEST(TileCells, KeysAreIntegerCellsWithTheFarEdgeInTheLastCell) {
    struct Case {
        float u, v, radius;
        Cell expected;
    };
    // NaN fails every ordered comparison and converting it to an integer is undefined in C++, so
    // it needs a result of its own: cell 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{0.0f, 0.0f, 0.1f, {0, 0}}, Case{0.19f, 0.21f, 0.1f, {0, 1}}, Case{0.5f, 0.99f, 0.1f, {2, 4}},
                          Case{1.0f, 1.0f, 0.1f, {4, 4}}, Case{1.3f, -0.2f, 0.1f, {4, 0}}, Case{nan, 0.5f, 0.1f, {0, 2}},
                          Case{1.0f, 0.25f, 0.125f, {3, 1}}, Case{0.7f, 0.2f, 0.5f, {0, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.u << "," << c.v << " r " << c.radius);
        EXPECT_EQ(TileLayingTool::CellOf({c.u, c.v}, c.radius), c.expected);
    }
    // The centre is (index + 0.5) times the cell width: 2.5 * 0.2 = 0.5 and 4.5 * 0.2 = 0.9.
    const glm::vec2 centre = TileLayingTool::CellCentre({2, 4}, 0.1f);
    EXPECT_FLOAT_EQ(centre.x, 0.5f);
    EXPECT_FLOAT_EQ(centre.y, 0.9f);
}

// A square floor needs 80 of its 100 cells. On 8 x 4 the short side is half the long one, so 50 %
// is taken off the target: 80 - 50 = 30 cells. It is subtracted, not scaled, which would give 40.
// Swapping the sides changes nothing, and a floor of size zero with nothing laid is not complete.
TEST(TileCells, CompletionTargetIsLoweredByTheShareARectangularFloorLeavesUncovered) {
    struct Case {
        std::size_t laid;
        float sizeX, sizeZ;
        bool satisfied;
    };
    // 10 x 10 cells, 80 % asked.
    for (const Case& c : {Case{79, 4.0f, 4.0f, false}, Case{80, 4.0f, 4.0f, true}, Case{29, 8.0f, 4.0f, false},
                          Case{30, 8.0f, 4.0f, true}, Case{30, 4.0f, 8.0f, true}, Case{0, 0.0f, 0.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.laid << " on " << c.sizeX << " x " << c.sizeZ);
        EXPECT_EQ(TileLayingTool::IsCompletionSatisfied(c.laid, 10.0f, 80.0f, c.sizeX, c.sizeZ), c.satisfied);
    }
}

// A 64-texel tool with 4 x 4 cells over a 4 x 4 floor quad whose material shows a bare floor.
class TileLayingToolTest : public KernoTests::UiFixture {
protected:
    // Builds the content first, then the pool, then the tool, since each needs the one before.
    // Radius 0.125 makes cells 0.25 wide, 4 an axis and 16 in all; on 64 texels a cell, and so a
    // stamp, is 16 texels wide. The effect lasts 0.2 s, the time a test has to step past before a
    // tile has landed.
    TileLayingToolTest() {
        content.Write("Resources/Effects/Tile.json", R"({"Class": "Template", "Root": {"Name": "FallingTile", "Components": [
            {"Class": "ParticleSystem", "main": {"duration": 0.2, "looping": false, "playOnAwake": false}},
            {"Class": "ParticleSystemRenderer", "Materials": ["Materials/TileParticle"]}]}})");
        content.Write("Resources/Materials/TileParticle.json", R"({"Class": "Material", "Shader": "Unlit"})");
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
        settings = std::make_shared<TileLayingSettings>();
        settings->textureSize = 64;
        settings->tileRadius = 0.125f;
        settings->completionPercentage = 50.0f;
        settings->tilePlacementHaptic.hapticType = Engine::HapticPattern::LightImpact;
        settings->tilePlacementParticles = runtime->GetService<Engine::AssetDatabase>().Load<Engine::Template>("Effects/Tile");

        // A gradient, so that a texel resampled from the wrong place has the wrong colour. The
        // channels stay at or below 0.8 and are not clipped.
        bare = std::make_shared<Engine::Texture2D>(16, 16, Engine::TextureFormat::RGBA8, "Bare");
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) bare->SetPixel(x, y, Engine::Color(0.2f + 0.04f * x, 0.6f, 0.3f + 0.03f * y, 1.0f));
        tile = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGBA8, "Tile");
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) tile->SetPixel(x, y, (x + y) % 2 ? Engine::Color(0.9f, 0.1f, 0.1f, 1.0f) : Engine::Color(1, 1, 1, 1));

        auto* pool = Engine::SceneObject::Create("Pool");
        auto* floorObject = Engine::SceneObject::Create("Floor", pool);
        auto mesh = std::make_unique<Engine::Mesh>("Quad");
        // Four by four units in the XZ plane. The UVs run against both axes: corner (-2, -2) has
        // (1, 1) and corner (2, 2) has (0, 0).
        mesh->SetData({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 2, 1, 0, 3, 2}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}});
        floorObject->AddComponent<Engine::MeshFilter>()->SetMesh(std::move(mesh));
        floor = floorObject->AddComponent<Engine::MeshRenderer>();
        floorMaterial = std::make_unique<Engine::Material>(Engine::Shader::Find(Engine::BuiltinShaders::kToon), "Floor");
        floorMaterial->SetMainTexture(bare.get());
        floor->SetSharedMaterial(floorMaterial.get());
        auto* wallsObject = Engine::SceneObject::Create("Walls", pool);
        walls = wallsObject->AddComponent<Engine::MeshRenderer>();
        wallsMaterial = std::make_unique<Engine::Material>(Engine::Shader::Find(Engine::BuiltinShaders::kToon), "Walls");
        walls->SetSharedMaterial(wallsMaterial.get());
        paint = pool->AddComponent<PaintController>();
        paint->PoolBottomRenderer = floor;
        paint->PoolSidesRenderer = walls;

        toolObject = Engine::SceneObject::Create("TileTool");
        // Inactive until Settings and Brush are assigned, so the tool first becomes active with
        // both in place.
        toolObject->SetActive(false);
        auto* brush = toolObject->AddComponent<BrushLD>();
        brush->PaintShader = Engine::Shader::Find(Engine::BuiltinShaders::kStamp);
        tool = toolObject->AddComponent<TileLayingTool>();
        // The tool shares this object: a value that a test changes later still reaches it.
        tool->Settings = settings;
        tool->Brush = brush;
        toolObject->SetActive(true);
        Step();
        tool->SetupPaintController(paint);
        tool->SetPaint(tile.get());
        // Pulses felt during the setup must not count in the tests.
        haptics->ClearFelt();
    }

    // The canvas as a full rebuild makes it: the bare floor resampled, the laid tiles over it.
    std::vector<Engine::Color> FullRebuild() {
        // The order matters: the floor fills the whole target, then the tiles go over it. The
        // tests compare the texels exactly, so a partial rebuild must yield the same values as
        // this one.
        Engine::RenderTexture expected(64, 64);
        Engine::Graphics::Blit(*bare, expected);
        Engine::LayerKernel::DrawRegion(*tool->GetPaintTexture(), expected, Engine::TexelRect::Whole(64, 64));
        return expected.ReadPixels();
    }
    static bool AllClear(const Engine::Texture& t) {
        for (const Engine::Color& c : t.ReadPixels())
            if (c.a != 0.0f) return false;
        return true;
    }

    ContentTests::TempContent content;
    std::shared_ptr<TileLayingSettings> settings;
    std::shared_ptr<Engine::Texture2D> bare, tile;
    std::unique_ptr<Engine::Material> floorMaterial, wallsMaterial;
    // Non-owning pointers into the scene that the constructor builds.
    Engine::MeshRenderer* floor = nullptr;
    Engine::MeshRenderer* walls = nullptr;
    PaintController* paint = nullptr;
    Engine::SceneObject* toolObject = nullptr;
    TileLayingTool* tool = nullptr;
};

TEST_F(TileLayingToolTest, EachCellIsLaidOnceWithOnePulseAndItsStampAfterTheTileFalls) {
    // LayAt returns whether the cell was new. With cells 0.25 wide, u = 0.10 and 0.20 both fall in
    // column 0, while 0.60 / 0.25 = 2.4 falls in column 2.
    EXPECT_TRUE(tool->LayAt({0.10f, 0.10f}));
    EXPECT_FALSE(tool->LayAt({0.20f, 0.05f}));  // the same cell
    EXPECT_TRUE(tool->LayAt({0.60f, 0.10f}));
    EXPECT_EQ(tool->PaintedCells().size(), 2u);
    StepSeconds(0.1);
    EXPECT_TRUE(AllClear(*tool->GetPaintTexture()));  // still falling
    EXPECT_EQ(FeltCount(Engine::HapticPattern::LightImpact), 0);
    StepSeconds(0.2);
    // One pulse for each of the two new cells; the repeated one adds none.
    EXPECT_EQ(FeltCount(Engine::HapticPattern::LightImpact), 2);
    // Stamped at the first hit point of the cell.
    EXPECT_GT(tool->GetPaintTexture()->GetPixel(6, 6).a, 0.99f);
    EXPECT_EQ(tool->GetPaintTexture()->GetPixel(30, 30).a, 0.0f);
    // Every cell, the far edges included, never more than the grid holds.
    for (float u = 0.0f; u <= 1.0f; u += 0.05f)
        for (float v = 0.0f; v <= 1.0f; v += 0.05f) tool->LayAt({u, v});
    // Adding 0.05f over and over need not land on exactly 1.0, so the far corner is laid
    // explicitly.
    tool->LayAt({1.0f, 1.0f});
    EXPECT_EQ(tool->PaintedCells().size(), 16u);
}

TEST_F(TileLayingToolTest, TheCanvasRebuiltOverStampedBoxesEqualsAFullRebuild) {
    Step();
    // The first frame has done the rebuild left from the setup, so what is pending later comes
    // from the stamps.
    EXPECT_TRUE(tool->PendingRebuild().IsEmpty());
    // The last point lies near the far corner: 0.95 * 64 = 60.8, so its stamp runs over the edge
    // and the box has to be cut there.
    for (glm::vec2 t : {glm::vec2(0.1f, 0.1f), glm::vec2(0.6f, 0.3f), glm::vec2(0.95f, 0.9f)}) tool->LayAt(t);
    StepSeconds(0.3);
    EXPECT_EQ(tool->GetCanvasPaintTexture()->ReadPixels(), FullRebuild());
    // A stamp dirties its box only, not the whole canvas.
    tool->LayAt({0.4f, 0.6f});
    StepSeconds(0.25);
    // Stamps directly, with no frame afterwards: a Step would rebuild the box and empty it before
    // it could be read.
    tool->Paint(glm::vec2(0.4f, 0.6f), glm::vec2(0.4f, 0.6f));
    const Engine::TexelRect box = tool->PendingRebuild();
    EXPECT_FALSE(box.IsEmpty());
    // A stamp of about 16 x 16 = 256 texels is far below the limit of 1024, a quarter of the
    // canvas.
    EXPECT_LT(box.Area(), 64 * 64 / 4);
    Step();
    EXPECT_EQ(tool->GetCanvasPaintTexture()->ReadPixels(), FullRebuild());
    // The floor shows the canvas.
    EXPECT_EQ(floor->GetMaterial()->GetMainTexture(), tool->GetCanvasPaintTexture());
}

TEST_F(TileLayingToolTest, AResetWhileATileFallsLeavesTheFloorBareAndSilent) {
    tool->LayAt({0.1f, 0.1f});
    // Half of the 0.2 s fall, so the reset comes before the stamp and the pulse. The 0.5 s after
    // it would bring out a landing that was still scheduled.
    StepSeconds(0.1);
    tool->Reset();
    StepSeconds(0.5);
    EXPECT_TRUE(AllClear(*tool->GetPaintTexture()));
    EXPECT_EQ(FeltCount(Engine::HapticPattern::LightImpact), 0);
    EXPECT_TRUE(tool->PaintedCells().empty());
    // With no tile stamped, the full rebuild is the bare floor alone.
    EXPECT_EQ(tool->GetCanvasPaintTexture()->ReadPixels(), FullRebuild());
    EXPECT_TRUE(tool->LayAt({0.1f, 0.1f}));  // the cell can be laid again
}

TEST_F(TileLayingToolTest, EachFallingTileShowsTheChosenDesignOnItsOwnMaterial) {
    auto templateMaterial = runtime->GetService<Engine::AssetDatabase>().Load<Engine::Material>("Materials/TileParticle");
    tool->LayAt({0.1f, 0.1f});
    Engine::Material* own = tool->GetToolParticlesMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetMainTexture(), tile.get());
    // The design goes on a separate material. Setting it on the loaded one would change the asset
    // that other tiles start from, so that one must still have no texture.
    EXPECT_NE(own, templateMaterial.get());
    EXPECT_EQ(templateMaterial->GetMainTexture(), nullptr);
    EXPECT_TRUE(tool->GetToolParticles()->main.startRotation3D);
    // The scale follows the radius: 40 * 0.125 = 5.
    EXPECT_FLOAT_EQ(tool->GetToolParticles()->GetTransform()->GetLocalScale().x, 40.0f * 0.125f);
}

// A tile that has landed is destroyed: laying a whole floor, a cell at a time, leaves no more
// falling tiles behind than are in the air, and painting the walls twice one set of sparkles.
TEST_F(TileLayingToolTest, LandedTilesAndReplacedSparklesAreDestroyed) {
    // One quad a tile, landed after 0.25 s, as the shipped effect.
    content.Write("Resources/Effects/OneTile.json", R"({"Class": "Template", "Root": {"Name": "FallingTile", "Components": [
        {"Class": "ParticleSystem", "main": {"duration": 0.25, "looping": false, "playOnAwake": false,
            "startLifetime": {"min": 0.22, "max": 0.22}, "maxParticles": 1},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}}]}})");
    settings->tilePlacementParticles = runtime->GetService<Engine::AssetDatabase>().Load<Engine::Template>("Effects/OneTile");
    content.Write("Resources/Effects/Sparkle.json", R"({"Class": "Template", "Root": {"Name": "Sparkle", "Components": [
        {"Class": "ParticleSystem", "main": {"duration": 0.4, "looping": false, "playOnAwake": false}}]}})");
    settings->wallPaintingParticles = runtime->GetService<Engine::AssetDatabase>().Load<Engine::Template>("Effects/Sparkle");
    // Counts root objects of the active scene by name; children are not looked at.
    auto count = [this](const char* name) {
        int n = 0;
        for (std::size_t i = 0; i < runtime->GetScenes().GetActiveScene().GetRootCount(); ++i)
            n += runtime->GetScenes().GetActiveScene().GetRoot(i)->GetName() == name ? 1 : 0;
        return n;
    };
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Cell centres 0.125, 0.375, 0.625 and 0.875 on each axis, so all 16 calls hit a new
            // cell. The 0.5 s after each is twice the effect's duration, so a tile has landed
            // before the next one starts.
            ASSERT_TRUE(tool->LayAt({0.125f + 0.25f * x, 0.125f + 0.25f * y}));
            StepSeconds(0.5);
        }
    }
    EXPECT_EQ(tool->PaintedCells().size(), 16u);
    EXPECT_LE(count("FallingTile"), 1);
    tool->PaintFullPool();
    // The second call has to replace the sparkles of the first, not add to them.
    tool->PaintFullPool();
    Step();
    EXPECT_EQ(count("Sparkle"), 1);
    tool->Reset();
    Step();
    EXPECT_EQ(count("FallingTile"), 0);
    EXPECT_EQ(count("Sparkle"), 0);
}

TEST_F(TileLayingToolTest, TheFinalPaintingTilesTheFloorUnderTheLaidTilesAndPaintsTheWalls) {
    auto other = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGBA8, "Other");
    // Plain blue occurs nowhere in the red and white tile, so a single texel tells which design is
    // there.
    other->Fill(Engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    tool->LayAt({0.1f, 0.1f});
    StepSeconds(0.3);
    tool->SetPaint(other.get());  // later tiles and the rest of the floor take the new design
    tool->PaintFullPool();
    const Engine::RenderTexture* full = tool->GetFullPaintTexture();
    // Texel 40 lies outside the laid tile, whose stamp ends near 14, so the new design shows here.
    EXPECT_EQ(full->GetPixel(40, 40), Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(full->GetPixel(6, 6), tool->GetPaintTexture()->GetPixel(6, 6));  // the laid tile stays
    EXPECT_NE(full->GetPixel(6, 6), Engine::Color(0, 0, 1, 1));
    Engine::Material* f = floor->GetMaterial();
    EXPECT_EQ(f->GetMainTexture(), full);
    Engine::Material* w = walls->GetMaterial();
    EXPECT_EQ(w->GetTexture(PaintController::kDetail), tool->GetWallsPaintTexture());
    EXPECT_FLOAT_EQ(w->GetFloat(PaintController::kDetailMix), 1.0f);
    // The fixture sets no wall scale or offset, so these are the defaults.
    EXPECT_EQ(w->GetTextureScale(PaintController::kDetail), glm::vec2(3.5f, 0.3f));
    EXPECT_EQ(w->GetTextureOffset(PaintController::kDetail), glm::vec2(0.0f, 0.4f));
    // ASSERT stops at the first texel that is not opaque instead of reporting each one.
    for (const Engine::Color& c : tool->GetWallsPaintTexture()->ReadPixels()) ASSERT_EQ(c.a, 1.0f);
}

// The duration covers one way, from the lowest opacity to the highest, so a whole breath takes
// twice as long: 0.2 at the start, 0.6 after 0.5 s and 0.2 again after 1 s. The tolerance leaves
// room for the frame that the first Step has already used.
TEST_F(TileLayingToolTest, TheOutlineBreathesBetweenItsOpacitiesUntilStopped) {
    settings->tileOutlineOpacityMin = 0.2f;
    settings->tileOutlineOpacityMax = 0.6f;
    settings->tileOutlineBreathingEffectDuration = 0.5f;
    tool->StartTileOutlineAnimation();
    Step();
    EXPECT_NEAR(paint->GetTileOutlineDetailMix(), 0.2f, 0.05f);
    StepSeconds(0.5);
    EXPECT_NEAR(paint->GetTileOutlineDetailMix(), 0.6f, 0.05f);
    StepSeconds(0.5);
    EXPECT_NEAR(paint->GetTileOutlineDetailMix(), 0.2f, 0.05f);
    tool->StopTileOutlineAnimation();
    // Stopping holds the opacity where it is; the check is only that it no longer moves.
    const float stopped = paint->GetTileOutlineDetailMix();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(paint->GetTileOutlineDetailMix(), stopped);
}

}  // namespace
