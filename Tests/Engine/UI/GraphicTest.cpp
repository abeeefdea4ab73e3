/*
 * Checks how an image fits its draw rect to the sprite's proportions and how the shiny effect's
 * player steps through its delays and loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Render/Texture2D.h"
#include "Engine/UI/ShinyEffect.h"
#include "Tests/Engine/UI/UiTestScene.h"

using namespace Engine;

namespace {

TEST(Image, PreserveAspectFitsTheSpriteByThePivot) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    auto texture = std::make_unique<Texture2D>(64, 32);
    auto* image = s.MakeElement(canvas->GetSceneObject(), "I", {0, 0}, {400, 100})->AddComponent<Image>();
    image->sprite.texture = texture.get();
    EXPECT_EQ(image->GetDrawRect(), Rect(-200, -50, 400, 100));
    image->preserveAspect = true;
    // The 64 x 32 sprite is 2:1, so at height 100 it is 200 wide, centred by the pivot.
    EXPECT_EQ(image->GetDrawRect(), Rect(-100, -50, 200, 100));
    image->GetRectTransform()->SetPivot({0, 0.5f});
    // With the pivot on the left edge, the narrower rect starts there.
    EXPECT_EQ(image->GetDrawRect(), Rect(0, -50, 200, 100));
    image->sprite.rect = Rect(0, 0, 16, 32);  // a tall part of the texture
    // The sprite's own rect counts, not the texture: 16:32 at height 100 is 50 wide.
    EXPECT_EQ(image->GetDrawRect(), Rect(0, -50, 50, 100));
    image->SetFillAmount(1.5f);
    // Fill amounts above 1 are clamped.
    EXPECT_EQ(image->GetFillAmount(), 1.0f);
}

TEST(ShinyEffect, PlayerSweepsAfterItsDelaysAndLoops) {
    Runtime runtime(RuntimeOptions{true, 0.25});
    auto* shiny = SceneObject::Create("Button")->AddComponent<ShinyEffect>();
    shiny->play = true;
    shiny->duration = 1.0f;
    shiny->initialPlayDelay = 0.5f;
    shiny->loopDelay = 0.5f;
    std::string factors;
    for (int i = 0; i < 10; ++i) {
        runtime.Step();
        // Quarters are exact in binary, so the cast to int can't cut 25 down to 24.
        factors += std::to_string(int(shiny->effectFactor * 100)) + " ";
    }
    // 0.25 s steps: waits 0.5 s, sweeps 1 s, holds at the end for 0.5 s, sweeps again.
    EXPECT_EQ(factors, "0 0 25 50 75 100 100 0 25 50 ");
}

}  // namespace
