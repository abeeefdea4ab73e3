/*
 * Checks that the debug menu builds one button per level, plus one for a special play, and that
 * pressing a button asks for the right level. The fixture writes a chain of content files, from
 * the flow settings through the series and its days to the levels. Selector() builds the menu
 * objects and steps once, after which the buttons hang under holder. Loading is replaced by a
 * recording override, so a press leaves an entry to compare instead of starting a level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Corvel/Levels/Level.h"
#include "Corvel/UI/DebugLevelSelector.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/Template.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Tests/Corvel/CorvelTestContent.h"

namespace {

// Records the levels it is asked to load.
class RecordingLevelSelector : public Ombrix::Corvel::UI::DebugLevelSelector {
public:
    // Level name and special flag, in the order the buttons were pressed.
    std::vector<std::pair<std::string, bool>> loaded;

protected:
    void LoadLevel(const Ombrix::Corvel::Levels::Level& level, bool isSpecial) override { loaded.emplace_back(level.GetName(), isSpecial); }
};

// Adds nothing to Level; it exists so the JSON files can name a concrete class, and the
// SpecialAfterLevel and SpecialType they set belong to the base.
class MenuLevel : public Ombrix::Corvel::Levels::Level {};

}  // namespace

// Registration sits outside the unnamed namespace, which is closed above and reopened below for
// the fixture.
ENGINE_CONTENT_TYPE(RecordingLevelSelector) { type.Base<Ombrix::Corvel::UI::DebugLevelSelector>(); }
ENGINE_CONTENT_TYPE(MenuLevel) { type.Base<Ombrix::Corvel::Levels::Level>(); }

namespace {

class DebugLevelSelectorTest : public CorvelTests::RunFixture {
protected:
    DebugLevelSelectorTest() {
        content.Write("Resources/LevelFlowSettings.json", R"({"Class": "LevelFlowSettings", "levelSeries": "Levels/Series"})");
        // Two days holding three levels; the menu is expected to run through both days in this
        // order.
        content.Write("Resources/Levels/Series.json",
                      R"({"Class": "LevelSeries", "Days": [{"Levels": ["Levels/Pool", "Levels/Night"]}, {"Levels": ["Levels/Last"]}]})");
        content.Write("Resources/Levels/Pool.json", R"({"Class": "MenuLevel"})");
        // The one level with a special play, which is why three levels give four buttons.
        content.Write("Resources/Levels/Night.json", R"({"Class": "MenuLevel", "SpecialAfterLevel": true, "SpecialType": "Party"})");
        content.Write("Resources/Levels/Last.json", R"({"Class": "MenuLevel"})");
        // The Button sits on the root and the Text on a child, matching how the tests look them
        // up.
        content.Write("Resources/UI/LevelButton.json", R"({"Class": "Template", "Root": {"Name": "LevelButton",
            "Components": [{"Class": "RectTransform"}, {"Class": "Button"}],
            "Children": [{"Name": "Label", "Components": [{"Class": "RectTransform"}, {"Class": "Text"}]}]}})");
        Rescan();
    }

    // Fields are set after AddComponent but before Step, so the menu has to be built during that
    // step, not on creation. Content must be written and rescanned before this call.
    RecordingLevelSelector* Selector(bool withTemplate) {
        menu = Engine::SceneObject::Create("DevMenu");
        holder = Engine::SceneObject::Create("Holder", menu);
        auto* selector = Engine::SceneObject::Create("Selector")->AddComponent<RecordingLevelSelector>();
        selector->DevMenu = menu;
        selector->Holder = holder;
        if (withTemplate) selector->ButtonTemplate = runtime->GetService<Engine::AssetDatabase>().Load<Engine::Template>("UI/LevelButton");
        Step();
        return selector;
    }
    // Reads labels in child order, so the result also checks button order. Each child needs a Text
    // below it, as the template provides.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < holder->GetChildCount(); ++i) {
            out.push_back(holder->GetChild(i)->GetComponentInChildren<Engine::Text>(true)->text);
        }
        return out;
    }

    Engine::SceneObject* menu = nullptr;
    Engine::SceneObject* holder = nullptr;
};

TEST_F(DebugLevelSelectorTest, EveryLevelGetsAButtonAndASpecialPlayASecondOne) {
    RecordingLevelSelector* selector = Selector(true);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Pool", "Night", "Night_Party", "Last"}));

    // The special play's button loads that level's special play and closes the menu.
    holder->GetChild(2)->GetComponent<Engine::Button>()->Press();
    // The entry holds the level's own name, "Night", with the flag set; "Night_Party" is only the
    // button's label.
    EXPECT_EQ(selector->loaded, (std::vector<std::pair<std::string, bool>>{{"Night", true}}));
    EXPECT_FALSE(menu->IsActiveSelf());
    // The press closed the menu, so one toggle opens it again.
    selector->ToggleDevMenu();
    EXPECT_TRUE(menu->IsActiveSelf());
    holder->GetChild(3)->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(selector->loaded.back(), (std::pair<std::string, bool>{"Last", false}));
}

TEST_F(DebugLevelSelectorTest, WithoutAButtonTemplateTheMenuStaysEmptyWithOneError) {
    Selector(false);
    EXPECT_EQ(holder->GetChildCount(), 0u);
    const std::vector<std::string> errors = log.Messages(Engine::LogLevel::Error);
    // Stops here on a wrong count, since errors[0] below needs an entry.
    ASSERT_EQ(errors.size(), 1u);
    // The message names the object, then the base class that declares the field, not the recording
    // subclass.
    EXPECT_NE(errors[0].find("Selector.DebugLevelSelector: ButtonTemplate"), std::string::npos) << errors[0];
}

TEST_F(DebugLevelSelectorTest, WithoutALevelSeriesTheSelectorSaysSo) {
    // Overwrites the constructor's settings with ones that name no series, then rescans so the
    // selector sees the change. The template is supplied, so the series is what is missing.
    content.Write("Resources/LevelFlowSettings.json", R"({"Class": "LevelFlowSettings"})");
    Rescan();
    Selector(true);
    EXPECT_EQ(holder->GetChildCount(), 0u);
    const std::vector<std::string> errors = log.Messages(Engine::LogLevel::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Missing level series from Level Flow Settings."), errors.end())
        << ::testing::PrintToString(errors);
}

}  // namespace
