// The collected draw list carries each graphic's grey, shine and soft mask from the nearest
// effect at or above it.
#include <gtest/gtest.h>

#include <string>

#include "Engine/UI/GrayscaleEffect.h"
#include "Engine/UI/ShinyEffect.h"
#include "Engine/UI/SoftMask.h"
#include "Engine/UI/Text.h"
#include "Tests/Engine/UI/UiTestScene.h"

using namespace Engine;

namespace {

// Finds the first entry whose object has this name, so names in a scene have to be distinct. The
// result refers into the list, which must outlive it.
const UIDrawEffects& EffectsOf(const std::vector<UIRaycastResult>& list, const std::string& name) {
    for (const UIRaycastResult& r : list) {
        if (r.graphic->GetSceneObject()->GetName() == name) return r.effects;
    }
    // ADD_FAILURE doesn't leave the function, so the static default gives the caller a valid
    // reference to go on with.
    ADD_FAILURE() << name << " is not in the draw list";
    static const UIDrawEffects none;
    return none;
}

TEST(DrawEffects, NearestEffectAboveEachGraphicApplies) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    SceneObject* button = s.MakeElement(canvas->GetSceneObject(), "Button", {0, 0}, {300, 100}, true);
    SceneObject* label = s.MakeElement(button, "Label", {0, 0}, {200, 50});
    label->AddComponent<Text>()->text = "Play";
    SceneObject* shiny = s.MakeElement(canvas->GetSceneObject(), "Shiny", {0, 400}, {300, 100}, true);
    // Made without the last argument, so it has no graphic of its own; its mask is seen through
    // Item.
    SceneObject* masked = s.MakeElement(canvas->GetSceneObject(), "Viewport", {0, -400}, {600, 200});
    s.MakeElement(masked, "Item", {0, 0}, {100, 100}, true);
    s.MakeElement(canvas->GetSceneObject(), "Plain", {0, 800}, {100, 100}, true);

    button->AddComponent<GrayscaleEffect>()->SetEffectFactor(0.7f);
    auto* shine = shiny->AddComponent<ShinyEffect>();
    shine->effectFactor = 0.3f;
    shine->width = 0.4f;
    shine->rotation = 45.0f;
    shine->brightness = 0.8f;
    masked->AddComponent<SoftMask>()->fadeWidth = 25.0f;
    // No frame is run in this test, so layout is brought up to date by hand before the rects are
    // collected.
    s.ui.UpdateLayout();
    const auto list = s.ui.CollectGraphics();

    EXPECT_FLOAT_EQ(EffectsOf(list, "Button").grey, 0.7f);
    EXPECT_FLOAT_EQ(EffectsOf(list, "Label").grey, 0.7f) << "grey covers the children";
    const UIDrawEffects& sh = EffectsOf(list, "Shiny");
    EXPECT_FLOAT_EQ(sh.grey, 0.0f);
    EXPECT_FLOAT_EQ(sh.shineLocation, 0.3f);
    EXPECT_FLOAT_EQ(sh.shineWidth, 0.4f);
    EXPECT_FLOAT_EQ(sh.shineRotation, 45.0f);
    EXPECT_FLOAT_EQ(sh.shineBrightness, 0.8f);
    // The shine rect is that of the object holding the effect, 300 wide.
    EXPECT_FLOAT_EQ(sh.shineRect.width, 300.0f);
    const UIDrawEffects& item = EffectsOf(list, "Item");
    EXPECT_FLOAT_EQ(item.maskFade, 25.0f);
    // 600 is the width of Viewport, which holds the mask, and not the 100 of Item.
    EXPECT_FLOAT_EQ(item.maskRect.width, 600.0f);
    const UIDrawEffects& plain = EffectsOf(list, "Plain");
    EXPECT_FLOAT_EQ(plain.grey, 0.0f);
    EXPECT_FLOAT_EQ(plain.shineWidth, 0.0f);
    // A graphic without a mask has a negative fade, so 0 can't be used as the test for "no mask".
    EXPECT_LT(plain.maskFade, 0.0f);

    // A disabled effect is no effect.
    button->GetComponent<GrayscaleEffect>()->SetEnabled(false);
    // The earlier list is a snapshot, so the graphics are collected again. The temporary list
    // lives until the end of this statement, long enough for the grey to be read.
    EXPECT_FLOAT_EQ(EffectsOf(s.ui.CollectGraphics(), "Label").grey, 0.0f);
}

}  // namespace
