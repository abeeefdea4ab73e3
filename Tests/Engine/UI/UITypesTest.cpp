#include <gtest/gtest.h>

#include <memory>

#include "Engine/Content/Json.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Tests/Engine/UI/UiTestScene.h"

using namespace Engine;

namespace {

TEST(UITypes, RectTransformLoadedBeforeAttachingKeepsItsPlacement) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    std::unique_ptr<Object> made = TypeRegistry::Create("RectTransform");
    ASSERT_NE(made, nullptr);
    LoadContext ctx("panel.json", nullptr);
    TypeRegistry::LoadFields(*made, Json::parse(R"({"AnchorMin": [0, 1], "AnchorMax": [0, 1], "Pivot": [0, 1],
        "SizeDelta": [200, 100], "AnchoredPosition": [10, -20]})"), ctx, "RectTransform");
    EXPECT_EQ(ctx.ErrorCount(), 0);
    auto* o = SceneObject::Create("Panel", canvas->GetSceneObject());
    auto* rt = static_cast<RectTransform*>(o->AttachComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release()))));
    const auto corners = rt->GetWorldCorners();
    EXPECT_EQ(glm::vec2(corners[1]), glm::vec2(10, 1980));
    EXPECT_EQ(glm::vec2(corners[3]), glm::vec2(210, 1880));
}

TEST(UITypes, ButtonClickWiredInData) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    auto* a = s.MakeElement(canvas->GetSceneObject(), "A", {0, 0}, {10, 10}, true)->AddComponent<Button>();
    auto* b = s.MakeElement(canvas->GetSceneObject(), "B", {0, 0}, {10, 10}, true)->AddComponent<Button>();
    int bClicks = 0;
    b->OnClick.AddListener([&] { ++bClicks; });
    LoadContext ctx("buttons.json", nullptr);
    ctx.RegisterId(2, b, "B");
    TypeRegistry::LoadFields(*a, Json::parse(R"({"Transition": "None", "OnClick": [{"Target": 2, "Method": "Press"}]})"), ctx,
                             "A");
    ctx.ResolveReferences();
    EXPECT_EQ(ctx.ErrorCount(), 0);
    EXPECT_EQ(a->transition, ButtonTransition::None);
    a->Press();
    EXPECT_EQ(bClicks, 1);
}

}  // namespace
