/*
 * Loads the Main scene, runs it at a fixed step until a level is under way, then compares boxes in
 * world space. FindNamed locates the money and the gear, the phase progress component supplies the
 * markers, and BoxOf and Overlap settle each pair. The data folder and the log capture are
 * declared before the runtime, so they are destroyed after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Corvel/UI/LevelPhaseProgress.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/LidoroLevelController.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Scripts/TapToStartOnTheMap.h"
#include "Tests/Support/LogCapture.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// Corners 0 and 2 are taken as the lowest and highest points, which holds only for a rect that is
// neither rotated nor mirrored.
Box BoxOf(Engine::SceneObject* o) {
    const std::array<glm::vec3, 4> c = o->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Strict comparisons let boxes touch: one ending at x = 100 and one starting at x = 100 do not
// overlap.
bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Searches depth first, a parent before its children, so the first match in that order wins.
// Whether an object is active is not checked.
Engine::SceneObject* FindNamed(Engine::SceneObject* o, const std::string& name) {
    if (o->GetName() == name) return o;
    for (std::size_t i = 0; i < o->GetChildCount(); ++i) {
        if (Engine::SceneObject* found = FindNamed(o->GetChild(i), name)) return found;
    }
    return nullptr;
}

// The top of the HUD holds the money, the row of phase markers and the gear. On the level with
// the most markers (the first that opens on a lawn) no marker may lie over the money's digits
// or the gear, on an upright phone screen.
TEST(HudLayout, ThePhaseMarkersKeepClearOfTheMoneyAndTheGear) {
    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
    Engine::Runtime runtime({true, 1.0 / 30.0});
    runtime.GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
    Engine::Scene* scene = runtime.GetService<Engine::SceneLoader>().LoadScene("Main");
    ASSERT_NE(scene, nullptr);
    runtime.Step();
    LidoroLevelController& controller = *LidoroLevelController::Instance();
    controller.SetupLevel(2, false, false);
    // 150 frames of 1/30 s make five seconds of game time, with a tap tried before each frame.
    for (int f = 0; f < 150; ++f) {
        TestSupport::TapToStartOnTheMap();
        runtime.Step();
    }
    auto progress = scene->FindAll<Ombrix::Corvel::UI::LevelPhaseProgress>();
    ASSERT_EQ(progress.size(), 1u);
    Engine::SceneObject* holder = progress[0]->IndicatorsHolder.Get();
    ASSERT_NE(holder, nullptr);
    Engine::SceneObject* money = nullptr;
    Engine::SceneObject* gear = nullptr;
    for (std::size_t i = 0; i < scene->GetRootCount(); ++i) {
        if (money == nullptr) money = FindNamed(scene->GetRoot(i), "Money");
        if (gear == nullptr) gear = FindNamed(scene->GetRoot(i), "Settings");
    }
    ASSERT_TRUE(money && gear);
    int shown = 0;
    for (std::size_t i = 0; i < holder->GetChildCount(); ++i) {
        Engine::SceneObject* marker = holder->GetChild(i);
        if (!marker->IsActiveInHierarchy()) continue;
        ++shown;
        const Box m = BoxOf(marker);
        EXPECT_FALSE(Overlap(m, BoxOf(money))) << "marker " << i << " over the money";
        EXPECT_FALSE(Overlap(m, BoxOf(gear))) << "marker " << i << " under the gear";
    }
    // Without a minimum the test would pass with no marker active, since the loop would have
    // compared nothing.
    EXPECT_GE(shown, 8) << "the level shows a marker per phase with work";
}

}  // namespace
