// The determinism hash covers every tool canvas: a change of one texel of any of them changes the
// hash, and the same state built twice hashes the same.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Corvel/ScratchAndPaint/BrushTool.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/RenderTexture.h"
#include "Scripts/Concrete/FluidSimulation.h"
#include "Scripts/Debug/StateHash.h"
#include "Scripts/GrassCutting/GrassToolTexturePainting.h"
#include "Scripts/TileLaying/TileLayingTool.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace {

// A headless runtime holding one of each painting tool, their canvases made as in a level.
class StateHashTest : public ::testing::Test {
protected:
    // The body runs once all members exist, so the data folder and the log capture are in place
    // before the runtime is built.
    StateHashTest() { runtime = Build(); }

    // Static and free of fixture state, so a test can call it again and get an equal scene. The
    // order of creation and the settings are the same on each call.
    static std::unique_ptr<Engine::Runtime> Build() {
        Engine::RuntimeOptions options;
        options.fixedStep = true;
        auto built = std::make_unique<Engine::Runtime>(options);
        Engine::SceneObject::Create("Paint")->AddComponent<Ombrix::Corvel::ScratchAndPaint::BrushTool>();

        auto* lawn = Engine::SceneObject::Create("Lawn");
        auto* mask = lawn->AddComponent<GrassToolTexturePainting>();
        mask->OverrideGlobalSettings = true;
        mask->CustomSettings = std::make_shared<GrassToolTextureSettings>();
        mask->CustomSettings->textureSize = 16;
        // The lawn is active while its settings are assigned, so Reset is called by hand once they
        // are complete.
        mask->Reset();

        auto* floor = Engine::SceneObject::Create("Floor");
        // Inactive while the component is added and given its settings, so activation finds them
        // already set. The concrete object below follows the same order.
        floor->SetActive(false);
        auto* tiles = floor->AddComponent<TileLayingTool>();
        tiles->Settings = std::make_shared<TileLayingSettings>();
        tiles->Settings->textureSize = 16;
        floor->SetActive(true);

        auto* pour = Engine::SceneObject::Create("Concrete");
        pour->SetActive(false);
        pour->AddComponent<FluidSimulation>()->TextureSize = 16;
        pour->SetActive(true);
        built->Step();
        return built;
    }

    // The pointers belong to the running tools and may be null, so callers test each one and must
    // not use them after the runtime is reset.
    std::vector<std::pair<std::string, const Engine::RenderTexture*>> Canvases() {
        return StateHash::ToolCanvases(runtime->GetScenes().GetActiveScene());
    }

    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
    // Declared last and so destroyed first, while the data folder and the log capture still exist.
    std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(StateHashTest, EveryToolCanvasIsCovered) {
    std::set<std::string> made;
    for (const auto& [name, canvas] : Canvases()) {
        if (canvas != nullptr) made.insert(name);
    }
    // Names are gathered in a set from canvases that exist, so a tool whose canvas was not made
    // fails here by name. Further canvases are allowed.
    for (const char* name : {"brush paint", "brush stencil", "cut mask", "tiles", "fluid colour"}) EXPECT_EQ(made.count(name), 1u) << name;
}

TEST_F(StateHashTest, OneTexelOfAnyCanvasChangesTheHashAndPuttingItBackRestoresIt) {
    const std::uint64_t before = StateHash::Compute(*runtime);
    EXPECT_EQ(StateHash::Compute(*runtime), before) << "the hash of an unchanged state is stable";
    int changed = 0;
    for (const auto& [name, constCanvas] : Canvases()) {
        if (constCanvas == nullptr) continue;
        SCOPED_TRACE(name);
        // ToolCanvases gives const pointers; the cast lets the test alter one texel in place,
        // without going through a tool.
        auto* canvas = const_cast<Engine::RenderTexture*>(constCanvas);
        // The texel storage the canvas keeps: bytes, or floats for the fluid's float planes.
        if (!canvas->Floats().empty()) {
            float& texel = canvas->Floats()[canvas->Floats().size() / 2];
            const float kept = texel;
            texel = kept + 0.25f;
            EXPECT_NE(StateHash::Compute(*runtime), before);
            // Puts back the saved value, because subtracting 0.25 again could round to a slightly
            // different float and so to another hash.
            texel = kept;
        } else {
            ASSERT_FALSE(canvas->Bytes().empty());
            std::uint8_t& texel = canvas->Bytes()[canvas->Bytes().size() / 2];
            const std::uint8_t kept = texel;
            // Flipping one bit changes any byte without overflow: 0 becomes 16 and 255 becomes
            // 239.
            texel = static_cast<std::uint8_t>(kept ^ 0x10);
            EXPECT_NE(StateHash::Compute(*runtime), before);
            texel = kept;
        }
        EXPECT_EQ(StateHash::Compute(*runtime), before);
        ++changed;
    }
    // Null canvases are skipped above, so this keeps the test from passing with nothing changed.
    // Five is the number of names the coverage test asks for.
    EXPECT_GE(changed, 5);
}

TEST_F(StateHashTest, TheSameStateBuiltTwiceHashesTheSame) {
    const std::uint64_t first = StateHash::Compute(*runtime);
    // The old runtime goes first. Assigning Build() directly would construct the second while the
    // first was still alive, and SceneObject::Create is not told which runtime to use.
    runtime.reset();
    runtime = Build();
    EXPECT_EQ(StateHash::Compute(*runtime), first);
}

}  // namespace
