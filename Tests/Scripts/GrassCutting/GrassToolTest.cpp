/*
 * Builds a mowing tool in code over a lawn and checks its completion grid, its mask texture, its
 * search for the lawn's edge, its events and its pointer input. The fixture's constructor sets up
 * camera, lawn and tool. The tests then either call the painting component directly or queue
 * pointer events, which take effect when Step() runs a frame. Painting keeps two records, a grid
 * of cut cells that gives the percentage and a mask texture that shows the cut, and the tests
 * check them separately because Complete() changes only the second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "Corvel/ScratchAndPaint/BrushShaders.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Mesh/Mesh.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Render/GrassRenderer.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Kerno/SafeArea/SafeAreaInput.h"
#include "Scripts/BrushLD.h"
#include "Scripts/GrassCutting/Grass.h"
#include "Scripts/GrassCutting/GrassCuttingExampleSceneSetup.h"
#include "Scripts/GrassCutting/GrassTool.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

// The lawn's collider sits on this layer, and both the movement mask and the interaction mask are
// 1 << 9, so the three must change together.
constexpr int kLawnLayer = 9;
// Half the lawn's side, so a world x maps to the texture coordinate (x + 3) / 6: x = -1.8 gives
// 0.2.
constexpr float kLawnHalf = 3.0f;

// A camera straight down on a 6 x 6 lawn (a quad with texture coordinates 0..1 across it) and
// the mowing tool with settings of its own: a 64-texel mask, brush radius 0.1 (a 10 x 10 grid).
class GrassToolTest : public TestSupport::RuntimeFixture {
protected:
    GrassToolTest() {
        Ombrix::Kerno::SafeArea::SafeAreaInput::Setup();
        auto* cam = Engine::SceneObject::Create("Main Camera");
        cam->SetTag(Engine::Camera::kMainCameraTag);
        cam->AddComponent<Engine::Camera>();
        cam->GetTransform()->SetPosition({0.0f, 10.0f, 0.0f});
        cam->GetTransform()->SetRotation(Engine::Rotation::Euler(90.0f, 0.0f, 0.0f));

        // The fixture owns this mesh, since the collider below is given only a raw pointer to it.
        lawnMesh = std::make_unique<Engine::Mesh>("Lawn");
        const float h = kLawnHalf;
        // Texture u follows world x and v follows world z, and both triangles are wound so that
        // their cross product points up, towards the camera.
        lawnMesh->SetData({{-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}}, {0, 1, 2, 0, 2, 3},
                          {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
        auto* lawn = Engine::SceneObject::Create("Lawn");
        lawn->SetLayer(kLawnLayer);
        lawn->AddComponent<Engine::MeshCollider>()->SetSharedMesh(lawnMesh.get());

        general = std::make_shared<GrassToolGeneralSettings>();
        // Both thresholds are in percent. On a grid of 100 cells they are reached with 2 and 3 cut
        // cells, so a short drag passes both.
        general->unlockAutoCompletePercentage = 2.0f;
        general->autoCompletePercentage = 3.0f;
        movementSettings = std::make_shared<GrassToolMovementSettings>();
        movementSettings->movementLayerMask = 1 << kLawnLayer;
        movementSettings->startPosition = {0.0f, 0.25f, 0.0f};
        movementSettings->toolOffset = {0.0f, 0.25f, 0.0f};
        // High speeds and short smoothing times let the mower keep close to the finger during the
        // few frames a test steps.
        movementSettings->moveSpeed = 1000.0f;
        movementSettings->moveSmoothTime = 0.01f;
        movementSettings->rotationSpeed = 1000.0f;
        movementSettings->rotationSmoothTime = 0.01f;
        texture = std::make_shared<GrassToolTextureSettings>();
        texture->textureSize = 64;
        texture->brushRadius = 0.1f;

        auto* object = Engine::SceneObject::Create("GrassTool");
        // The tool stays inactive while its components are added and wired, so that activation
        // finds every setting and reference in place.
        object->SetActive(false);
        auto* brushObject = Engine::SceneObject::Create("Brush", object);
        auto* brush = brushObject->AddComponent<BrushLD>();
        brush->PaintShader = Engine::Shader::Find(Ombrix::Corvel::ScratchAndPaint::BrushShaders::kPaintBlend);
        auto* mowerObject = Engine::SceneObject::Create("Mower", object);
        mower = mowerObject->AddComponent<Mower>();
        movement = object->AddComponent<GrassToolMovement>();
        movement->OverrideGlobalSettings = true;
        movement->CustomSettings = movementSettings;
        object->AddComponent<GrassToolInteraction>()->InteractionLayerMask = 1 << kLawnLayer;
        painting = object->AddComponent<GrassToolTexturePainting>();
        painting->OverrideGlobalSettings = true;
        painting->CustomSettings = texture;
        painting->Brush = brush;
        tool = object->AddComponent<GrassTool>();
        tool->OverrideGlobalSettings = true;
        tool->CustomSettings = general;
        tool->Mower = mower;
        object->SetActive(true);
        tool->Reset();
    }
    // Members of this class are destroyed before those of the base, so the runtime is ended here
    // first; otherwise the scene would outlive the mesh its collider points to.
    ~GrassToolTest() override { runtime.reset(); }

    Engine::Input& input() { return runtime->GetService<Engine::Input>(); }
    // The screen point over a world point of the lawn.
    glm::vec2 Over(glm::vec3 world) {
        const glm::vec3 s = Engine::Camera::GetMain()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Reads the red channel of one texel, 1 for grass and near 0 for cut. The coordinate is
    // truncated, so 0.3 of 64 texels reads texel 19, and it must stay below 1, since 1.0 would
    // index texel 64. The texture is fetched on each call because a reset replaces it.
    float MaskAt(glm::vec2 uv) {
        const Engine::RenderTexture& t = *painting->PaintTexture();
        return t.TexelUnchecked(static_cast<int>(uv.x * static_cast<float>(t.GetWidth())),
                                static_cast<int>(uv.y * static_cast<float>(t.GetHeight())))
            .r;
    }

    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Mesh> lawnMesh;
    std::shared_ptr<GrassToolGeneralSettings> general;
    std::shared_ptr<GrassToolMovementSettings> movementSettings;
    std::shared_ptr<GrassToolTextureSettings> texture;
    GrassTool* tool = nullptr;
    GrassToolMovement* movement = nullptr;
    GrassToolTexturePainting* painting = nullptr;
    Mower* mower = nullptr;
};

TEST_F(GrassToolTest, CompletionCountsGridCellsOnce) {
    // Ten segments a side make 100 cells, so each newly cut cell adds exactly 1 percent below.
    ASSERT_EQ(painting->Segments(), 10);
    // The cases run in order on one grid, so each percentage includes the cells before it. A cell
    // is the coordinate times 10, rounded down: (0.05, 0.05) and (0.08, 0.02) both fall in cell
    // (0, 0), and (0.95, 0.55) falls in (9, 5).
    struct Case {
        glm::vec2 at;
        float percentAfter;
        bool paintedBefore;
    } cases[] = {
        {{0.05f, 0.05f}, 1.0f, false},  // a new cell: 1 of 100
        {{0.08f, 0.02f}, 1.0f, true},   // the same cell again
        {{0.95f, 0.55f}, 2.0f, false},
        {{0.15f, 0.05f}, 3.0f, false},  // the neighbour
        {{1.2f, 0.5f}, 3.0f, true},     // off the grid: counts as cut, adds nothing
        {{0.5f, -0.01f}, 3.0f, true},
        {{0.999f, 0.999f}, 4.0f, false},
    };
    for (const Case& c : cases) {
        // Asked before painting, since afterwards the answer is true for every case, off the grid
        // or not.
        EXPECT_EQ(painting->IsPainted(c.at), c.paintedBefore) << c.at.x << "," << c.at.y;
        painting->Paint(c.at);
        EXPECT_FLOAT_EQ(painting->GetCompletionPercentage(), c.percentAfter) << c.at.x << "," << c.at.y;
        EXPECT_TRUE(painting->IsPainted(c.at));
    }
    tool->Reset();
    EXPECT_EQ(painting->GetCompletionPercentage(), 0.0f) << "a reset starts an empty grid";
    EXPECT_FALSE(painting->IsPainted({0.05f, 0.05f}));
}

TEST_F(GrassToolTest, ThePatchListenerStillSeesItsCellUncut) {
    std::vector<std::pair<bool, float>> seen;
    // The listener records what it can see during the event itself, which shows whether the cell
    // is marked before or after listeners run.
    tool->OnCompletePatch.AddListener([&] { seen.emplace_back(painting->IsPainted({0.55f, 0.55f}), tool->GetCompletionPercentage()); });
    painting->Paint({0.55f, 0.55f});
    // Falls in cell (5, 5) like the point before it, so it must raise no second event.
    painting->Paint({0.56f, 0.54f});
    ASSERT_EQ(seen.size(), 1u) << "one event per new cell, none for a repeat";
    EXPECT_FALSE(seen[0].first);
    // The percentage is still 0 rather than 1 inside the listener, in step with the cell that
    // still reads as uncut.
    EXPECT_EQ(seen[0].second, 0.0f);
}

TEST_F(GrassToolTest, StampsDarkenOnlyAroundThePointAndCompleteCutsAll) {
    EXPECT_EQ(MaskAt({0.3f, 0.3f}), 1.0f) << "a fresh mask is all grass";
    // Clears the region recorded so far, so that the one read below covers the stamp alone.
    painting->PaintTexture()->ResetChangedRegion();
    painting->Paint({0.3f, 0.3f});
    EXPECT_LT(MaskAt({0.3f, 0.3f}), 0.1f);
    EXPECT_EQ(MaskAt({0.7f, 0.7f}), 1.0f);
    const Engine::TexelRect changed = painting->PaintTexture()->GetChangedRegion();
    // Radius 0.1 of 64 texels: about 13 across, with a texel of filtering margin each side.
    EXPECT_LE(changed.Width(), 18) << "a stamp rewrites about its box, not the mask";
    EXPECT_LE(changed.Height(), 18);
    tool->Complete();
    // The points include a corner and spots far from the single stamp, so only a cut of the whole
    // mask passes.
    for (glm::vec2 uv : {glm::vec2(0.0f), glm::vec2(0.7f, 0.7f), glm::vec2(0.99f, 0.01f)}) EXPECT_LT(MaskAt(uv), 0.1f);
    // One cell was painted, hence 1 percent, although the mask is now fully cut.
    EXPECT_EQ(tool->GetCompletionPercentage(), 1.0f) << "completion is the grid's, not the mask's";
}

TEST_F(GrassToolTest, TheEdgeWalkStopsWithinAStepOfTheLawnsEdgeOnTheLineToTheFinger) {
    struct Case {
        glm::vec3 inside, outside;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}},
        {{-1.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, -8.0f}},
        {{0.5f, 0.0f, 0.5f}, {9.0f, 0.0f, 7.0f}},
        {{2.95f, 0.0f, 0.0f}, {3.2f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec3 edge = movement->FindClosestEdge(c.inside, c.outside, GrassToolMovement::kEdgeSearchStep);
        EXPECT_TRUE(movement->IsPositionOverLawn(edge)) << edge.x << "," << edge.z;
        // On a square lawn centred on the origin, the larger of |x| and |z| tells how near a point
        // is to the border, which lies at 3.
        const float distanceOut = std::max(std::abs(edge.x), std::abs(edge.z));
        // The point must lie no more than 0.1 inside the border. In the last case the start, at
        // 2.95, is already within that band.
        EXPECT_GT(distanceOut, kLawnHalf - 0.1f - 1e-4f) << edge.x << "," << edge.z;
        const glm::vec3 along = glm::normalize(c.outside - c.inside);
        // Taking away the part along the walk leaves the sideways drift. In the second case, which
        // heads along -z, that is any departure from x = -1.
        const glm::vec3 offLine = (edge - c.inside) - along * glm::dot(edge - c.inside, along);
        EXPECT_LT(glm::length(offLine), 1e-4f);
    }
}

TEST_F(GrassToolTest, DraggingMowsTheCellsUnderTheMowerAndCompletionFiresEveryFrame) {
    int unlocks = 0, completes = 0;
    tool->OnUnlockAutoComplete.AddListener([&] { ++unlocks; });
    tool->OnComplete.AddListener([&] { ++completes; });
    input().QueueEvent({Engine::PointerEventType::Down, 0, Over({-2.5f, 0.0f, 0.0f})});
    Step();
    // Nine moves, one a frame, run from x = -2.5 to -0.5. In texture space that is 0.083 to 0.417,
    // across grid columns 0 to 4, which leaves room above the 3 percent checked below.
    for (float x = -2.5f; x <= -0.5f; x += 0.25f) {
        input().QueueEvent({Engine::PointerEventType::Move, 0, Over({x, 0.0f, 0.0f})});
        Step();
    }
    EXPECT_GE(tool->GetCompletionPercentage(), 3.0f);
    EXPECT_LT(MaskAt({0.2f, 0.5f}), 0.1f) << "the mask is cut along the way";
    // How often the events fired during the drag depends on the frame the thresholds were passed,
    // so only the increase from here on is checked.
    const int unlocksSoFar = unlocks, completesSoFar = completes;
    EXPECT_GT(completesSoFar, 0);
    // No input arrives in these frames, yet both events fire once in each, because the percentage
    // stays above the thresholds. Listeners must therefore cope with repeated calls.
    Step(3);
    EXPECT_EQ(unlocks, unlocksSoFar + 3);
    EXPECT_EQ(completes, completesSoFar + 3);
}

TEST_F(GrassToolTest, APressThatStartsOverTheUINeitherStartsNorMovesTheMower) {
    auto* canvas = Engine::SceneObject::Create("HUD");
    canvas->AddComponent<Engine::Canvas>();
    auto* panel = Engine::SceneObject::Create("Panel", canvas);
    // Large enough to lie over the lawn points pressed below.
    Engine::RectTransform::Ensure(panel)->SetSizeDelta({4000.0f, 4000.0f});
    panel->AddComponent<Engine::Image>();
    Step();
    // Taken after a frame has run, so any placement of the mower at start-up is not mistaken for
    // movement.
    const glm::vec3 start = mower->GetTransform()->GetPosition();
    input().QueueEvent({Engine::PointerEventType::Down, 0, Over({-2.0f, 0.0f, -2.0f})});
    Step();
    for (int i = 0; i < 5; ++i) {
        input().QueueEvent({Engine::PointerEventType::Move, 0, Over({-2.0f + 0.5f * static_cast<float>(i), 0.0f, -2.0f})});
        Step();
    }
    EXPECT_FALSE(movement->IsMoving());
    EXPECT_EQ(mower->GetTransform()->GetPosition(), start);
    EXPECT_EQ(tool->GetCompletionPercentage(), 0.0f);
}

TEST_F(GrassToolTest, TheExampleSceneHandsTheToolsFreshMaskToTheLawn) {
    // Cuts one cell, so that the 0 percent checked at the end can only come from a reset.
    painting->Paint({0.5f, 0.5f});
    // Kept only to compare addresses; the reset replaces this texture, so it must not be read
    // afterwards.
    Engine::RenderTexture* before = painting->PaintTexture();
    auto* lawn = Engine::SceneObject::Create("Grass");
    auto* blades = Engine::SceneObject::Create("Blades", lawn);
    Engine::Material material(Engine::Shader::Find("Standard"));
    auto* renderer = blades->AddComponent<Engine::GrassRenderer>();
    renderer->SetSharedMaterial(&material);
    lawn->AddComponent<Grass>()->Renderer = renderer;
    Engine::SceneObject::Create("Setup")->AddComponent<GrassCuttingExampleSceneSetup>();
    Step(2);
    EXPECT_NE(painting->PaintTexture(), before) << "the tool was reset";
    EXPECT_EQ(tool->GetCompletionPercentage(), 0.0f);
    // The renderer must hold the very texture the tool now paints; with the earlier one, new cuts
    // would not show on the lawn.
    EXPECT_EQ(renderer->GetCutTexture(), painting->PaintTexture());
}

}  // namespace
