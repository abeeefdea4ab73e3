/*
 * Shows a message in the Main scene and looks for something dark drawn behind its text. The
 * candidates are the text's parent and the siblings that come before it. One of them must be
 * enabled, dark, fairly opaque and large enough to cover the text's rect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Kerno/UI/AutoDisposeMessage.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace {

// The game's short messages ("Insufficient funds" over the shop's pale panel) are white: they
// need a dark backdrop drawn under the whole text, or they vanish on light screens.
TEST(MessageBackdrop, TheShippedMessageDrawsItsWhiteTextOverADarkBackdropThatCoversIt) {
    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
    Engine::Runtime runtime({true, 1.0 / 30.0});
    runtime.GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
    ASSERT_NE(runtime.GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
    runtime.Step();
    auto* message = Ombrix::Kerno::UI::AutoDisposeMessage::Instance();
    ASSERT_NE(message, nullptr);
    message->Show("Insufficient funds");
    runtime.Step();
    Engine::Text* text = message->messageText.Get();
    ASSERT_NE(text, nullptr);
    const Engine::Color ink = text->GetColor();
    // The channels of pure white add up to 3, so a sum above 2.4 means they average more than 0.8.
    // Darker text would make the search for a dark backdrop pointless.
    ASSERT_GT(ink.r + ink.g + ink.b, 2.4f) << "the test is about white text";

    Engine::SceneObject* textObject = text->GetSceneObject();
    Engine::Transform* parent = textObject->GetTransform()->GetParent();
    ASSERT_NE(parent, nullptr);
    const auto textCorners = textObject->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    bool backed = false;
    // Drawn before the text: an earlier sibling, or the line itself.
    std::vector<Engine::SceneObject*> under{parent->GetSceneObject()};
    // Stops at the text itself, because later siblings are drawn over it and cannot serve as its
    // backdrop.
    for (std::size_t i = 0; i < parent->GetSceneObject()->GetChildCount(); ++i) {
        Engine::SceneObject* sibling = parent->GetSceneObject()->GetChild(i);
        if (sibling == textObject) break;
        under.push_back(sibling);
    }
    for (Engine::SceneObject* o : under) {
        const auto* graphic = o->GetComponent<Engine::Graphic>();
        auto* rect = o->GetComponent<Engine::RectTransform>();
        if (graphic == nullptr || rect == nullptr || !graphic->IsActiveAndEnabled()) continue;
        const Engine::Color c = graphic->GetColor();
        // Weighted brightness, with green counting most. The weights add up to 1, so a grey keeps
        // its own value: 0.2 passes the limit of 0.25 below and 0.5 does not.
        const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        const auto corners = rect->GetWorldCorners();
        // Half a unit of slack on each side absorbs rounding in the layout.
        const bool covers = corners[0].x <= textCorners[0].x + 0.5f && corners[0].y <= textCorners[0].y + 0.5f &&
                            corners[2].x >= textCorners[2].x - 0.5f && corners[2].y >= textCorners[2].y - 0.5f;
        // A single object has to meet all three conditions; a dark one that is too small and a
        // large pale one do not add up to a backdrop.
        backed = backed || (luminance < 0.25f && c.a >= 0.6f && covers);
    }
    EXPECT_TRUE(backed) << "no dark backdrop under the message";
}

}  // namespace
