/*
 * Fills a toggle's two sprite fields from JSON, as a scene file would, then switches its state and
 * checks which texture the Image on the same object shows. The fixture first writes both PNGs into
 * a temporary content folder, which the asset database reads.
 */
#include "Kerno/UI/ToggleButton.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/Json.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Texture2D.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Ombrix::Kerno::UI::ToggleButton;

class ToggleButtonTest : public TestSupport::RuntimeFixture {
protected:
    ToggleButtonTest() : db(content.Root()) {
        // Both files hold the same white pixel, so the test tells the sprites apart by texture
        // identity, not by colour.
        const unsigned char pixel[4] = {255, 255, 255, 255};
        EXPECT_TRUE(content.WritePng("Resources/UI/On.png", 1, 1, pixel));
        EXPECT_TRUE(content.WritePng("Resources/UI/Off.png", 1, 1, pixel));
    }
    // Has to stay above `db`: members are built in the order they are declared, and `db` takes its
    // root from this one.
    ContentTests::TempContent content;
    Engine::AssetDatabase db;
    TestSupport::LogCapture log;
};

// A settings button made in content shows the sprite of its state.
TEST_F(ToggleButtonTest, SpritesComeFromContent) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Sound");
    auto* image = object->AddComponent<Engine::Image>();
    auto* toggle = object->AddComponent<ToggleButton>();
    Engine::LoadContext ctx("Scenes/Settings.json", &db);
    Engine::TypeRegistry::LoadFields(*toggle, Engine::Json::parse(R"({"OnImage": "UI/On", "OffImage": "UI/Off"})"), ctx, "ToggleButton");
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // log.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    toggle->SetState(true);
    EXPECT_EQ(image->sprite.texture.Get(), db.Load<Engine::Texture2D>("UI/On").get());
    toggle->SetState(false);
    EXPECT_EQ(image->sprite.texture.Get(), db.Load<Engine::Texture2D>("UI/Off").get());
    EXPECT_NE(db.Load<Engine::Texture2D>("UI/On"), db.Load<Engine::Texture2D>("UI/Off"));
}

}  // namespace
