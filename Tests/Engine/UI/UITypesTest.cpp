/*
 * Checks that UI components built from JSON behave like ones built in code. Objects are created by
 * class name through TypeRegistry, filled by LoadFields with a LoadContext that collects errors
 * and resolves ids, and then attached or inspected. The sprite tests add a temporary content
 * folder with one 2 x 2 PNG and an AssetDatabase over it, and compare the logged errors word for
 * word.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/Json.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/Render/Texture2D.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Engine/UI/UiTestScene.h"
#include "Tests/Support/LogCapture.h"

using namespace Engine;

namespace {

TEST(UITypes, RectTransformLoadedBeforeAttachingKeepsItsPlacement) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    std::unique_ptr<Object> made = TypeRegistry::Create("RectTransform");
    ASSERT_NE(made, nullptr);
    // These tests load no assets, so the context gets no database.
    LoadContext ctx("panel.json", nullptr);
    TypeRegistry::LoadFields(*made, Json::parse(R"({"AnchorMin": [0, 1], "AnchorMax": [0, 1], "Pivot": [0, 1],
        "SizeDelta": [200, 100], "AnchoredPosition": [10, -20]})"), ctx, "RectTransform");
    EXPECT_EQ(ctx.ErrorCount(), 0);
    auto* o = SceneObject::Create("Panel", canvas->GetSceneObject());
    // The component is loaded while it has no scene object, and ownership then passes from the
    // unique_ptr to the object. The placement has to survive that late attachment.
    auto* rt = static_cast<RectTransform*>(o->AttachComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release()))));
    const auto corners = rt->GetWorldCorners();
    // Anchor (0, 1) on the 1000 x 2000 canvas is the point (0, 2000). Adding (10, -20) puts the
    // pivot, here the top left corner, at (10, 1980). The size 200 x 100 then puts the opposite
    // corner at (210, 1880).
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
    // The id must be known to the context before ResolveReferences, because "Target": 2 in the
    // data is just a number until then.
    ctx.RegisterId(2, b, "B");
    TypeRegistry::LoadFields(*a, Json::parse(R"({"Transition": "None", "OnClick": [{"Target": 2, "Method": "Press"}]})"), ctx,
                             "A");
    ctx.ResolveReferences();
    EXPECT_EQ(ctx.ErrorCount(), 0);
    EXPECT_EQ(a->transition, ButtonTransition::None);
    // Pressing A runs its OnClick, which calls Press on B, and B's own listener counts it once.
    a->Press();
    EXPECT_EQ(bClicks, 1);
}

class UISprites : public ::testing::Test {
protected:
    // The body runs after the members are built, so the PNG is written once db already points at
    // the folder. The database therefore has to find files that appear later.
    UISprites() : db(content.Root()) {
        const unsigned char white[2 * 2 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        EXPECT_TRUE(content.WritePng("Resources/Textures/Button.png", 2, 2, white));
    }
    // An image loaded from `fields` as content would.
    std::unique_ptr<Image> LoadImage(const std::string& fields) {
        std::unique_ptr<Object> made = TypeRegistry::Create("Image");
        // The path given here is the prefix of the expected error messages. The sprite's texture
        // comes from db during LoadFields, so no ResolveReferences call follows.
        LoadContext ctx("Scenes/Menu.json", &db);
        TypeRegistry::LoadFields(*made, Json::parse(fields), ctx, "Image");
        return std::unique_ptr<Image>(static_cast<Image*>(made.release()));
    }
    // Must stay above db, whose initialiser reads content.Root().
    ContentTests::TempContent content;
    AssetDatabase db;
    TestSupport::LogCapture log;
};

TEST_F(UISprites, ASpriteNamesItsTextureAndKeepsItLoaded) {
    std::unique_ptr<Image> whole = LoadImage(R"({"Sprite": "Textures/Button"})");
    std::unique_ptr<Image> sliced = LoadImage(R"({"Type": "Sliced", "Sprite": {"Texture": "Textures/Button",
        "Rect": {"X": 0, "Y": 0, "Width": 2, "Height": 1}, "Border": [1, 0, 0, 1]}})");
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_TRUE(whole->sprite.IsSet());
    // With no "Rect" in the data the sprite covers the whole 2 x 2 texture.
    EXPECT_EQ(whole->sprite.PixelRect(), Rect(0, 0, 2, 2));
    EXPECT_FALSE(whole->sprite.HasBorder());
    EXPECT_EQ(sliced->type, ImageType::Sliced);
    // Both forms of the field, a plain path and an object, lead to the same loaded texture rather
    // than to two copies.
    EXPECT_EQ(sliced->sprite.texture.Get(), whole->sprite.texture.Get());
    EXPECT_EQ(sliced->sprite.PixelRect(), Rect(0, 0, 2, 1));
    EXPECT_EQ(sliced->sprite.border, glm::vec4(1, 0, 0, 1));
    // The images are what keeps the texture alive here: the first unload must spare it, and the
    // one after both are gone must drop it.
    db.UnloadUnusedAssets();
    EXPECT_TRUE(db.IsLoaded("Textures/Button"));
    whole.reset();
    sliced.reset();
    db.UnloadUnusedAssets();
    EXPECT_FALSE(db.IsLoaded("Textures/Button"));
}

struct BadSprite {
    const char* fields;
    const char* error;
};
// GoogleTest finds this by argument lookup and prints the JSON for a failing case instead of the
// bytes of two pointers.
void PrintTo(const BadSprite& b, std::ostream* os) { *os << b.fields; }

class UIBadSprites : public UISprites, public ::testing::WithParamInterface<BadSprite> {};

TEST_P(UIBadSprites, OneErrorNamingTheFieldAndNoSprite) {
    std::unique_ptr<Image> image = LoadImage(GetParam().fields);
    // Comparing the whole list means that a second error for the same field fails too.
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{GetParam().error});
    EXPECT_FALSE(image->sprite.IsSet());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UIBadSprites,
    ::testing::Values(BadSprite{R"({"Sprite": "Textures/None"})", "Scenes/Menu.json: Image.Sprite: no asset at 'Textures/None'"},
                      BadSprite{R"({"Sprite": {"Rect": {"X": 0}}})", "Scenes/Menu.json: Image.Sprite: a sprite names its \"Texture\""},
                      BadSprite{R"({"Sprite": 3})",
                                "Scenes/Menu.json: Image.Sprite: expected a texture path, or {\"Texture\": path, \"Rect\": ..., \"Border\": ...}"}));

TEST_F(UISprites, AnUnknownSpriteFieldIsNamedAndTheRestLoads) {
    std::unique_ptr<Image> image = LoadImage(R"({"Sprite": {"Texture": "Textures/Button", "Borders": [1, 1, 1, 1]}})");
    // A misspelt field costs an error but not the sprite, unlike the table above, where the
    // texture itself is missing or unreadable.
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"Scenes/Menu.json: Image.Sprite.Borders: unknown field of a sprite"});
    EXPECT_TRUE(image->sprite.IsSet());
}

}  // namespace
