/*
 * Checks two views of a day's progress, a row of icons and a fill bar, by calling UpdateUIState
 * with a completed count and a level total. The fixture writes its own textures, settings and icon
 * template, wires the icon view while its object is inactive, then activates it and steps once.
 * The icon tests read currentIcons, while the bar test builds a separate object beside the
 * fixture's. Animated results are read after stepping frames.
 */
#include <gtest/gtest.h>

#include "Corvel/UI/IconDayProgressUI.h"
#include "Corvel/UI/ProgressBar.h"
#include "Corvel/UI/ProgressBarDayProgressUI.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Tests/Corvel/CorvelTestContent.h"

namespace {

using Ombrix::Corvel::UI::IconDayProgressUI;
using Ombrix::Corvel::UI::ProgressBarDayProgressUI;

class DayProgressUITest : public CorvelTests::RunFixture {
protected:
    DayProgressUITest() : RunFixture(0.02) {
        static const unsigned char white[4] = {255, 255, 255, 255}, grey[4] = {90, 90, 90, 255};
        // The file names matter more than the pixels: Completed() compares the texture's name with
        // "Done", and no test reads a colour.
        content.WritePng("Resources/Textures/Done.png", 1, 1, white);
        content.WritePng("Resources/Textures/Empty.png", 1, 1, grey);
        content.Write("Resources/Settings/DayProgressIconSettings.json",
                      R"({"Class": "DayProgressIconSettings", "emptyLevelSprite": "Textures/Empty",
                          "completedLevelSprite": "Textures/Done"})");
        content.Write("Resources/UI/DayIcon.json", R"({"Class": "Template", "Root": {"Name": "Icon", "Components": [{"Class": "Image"}]}})");
        Rescan();
        Engine::SceneObject* o = Engine::SceneObject::Create("Day");
        Engine::SceneObject* row = Engine::SceneObject::Create("Icons", o);
        Engine::SceneObject::Create("Placeholder", row)->AddComponent<Engine::Image>();
        auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
        // Holds the view back until LayoutGroup and IconTemplate are set, so it wakes with both in
        // place.
        o->SetActive(false);
        icons = o->AddComponent<IconDayProgressUI>();
        icons->LayoutGroup = Engine::Ref<Engine::LayoutGroup>(layout);
        icons->IconTemplate = runtime->GetService<Engine::AssetDatabase>().Load<Engine::Template>("UI/DayIcon");
        o->SetActive(true);
        Step();
        // The local row hides the member of the same name; without this-> the member would stay
        // null and the tests would dereference it.
        this->row = row;
    }

    int Shown() const {
        int n = 0;
        // Counts by each icon's own active flag, because icons beyond the day's length stay in
        // currentIcons and are merely switched off.
        for (const auto& icon : icons->currentIcons) n += icon.Get()->GetSceneObject()->IsActiveSelf() ? 1 : 0;
        return n;
    }
    bool Completed(std::size_t i) const { return icons->currentIcons[i].Get()->sprite.texture.Get()->GetName() == "Done"; }

    IconDayProgressUI* icons = nullptr;
    Engine::SceneObject* row = nullptr;
};

TEST_F(DayProgressUITest, TwoOfFiveShowsTwoCompletedAndPopsTheSecond) {
    EXPECT_EQ(row->GetChildCount(), 0u);  // the editor's placeholder went
    icons->UpdateUIState(2, 0, 5, true);
    ASSERT_EQ(icons->currentIcons.size(), 5u);
    EXPECT_EQ(Shown(), 5);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Completed(i), i < 2) << i;

    // With 2 completed, the icon that pops is the last completed one, at index 2 - 1 = 1.
    Engine::Transform* second = icons->currentIcons[1].Get()->GetTransform();
    Step(2);
    EXPECT_GT(second->GetLocalScale().x, 0.5f);
    // The overshoot is sampled once per frame, so the highest sample can miss the true top; hence
    // the wide tolerance around 1.35.
    float peak = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Step();
        peak = std::max(peak, second->GetLocalScale().x);
    }
    EXPECT_NEAR(peak, 1.35f, 0.08f);
    EXPECT_FLOAT_EQ(second->GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(icons->currentIcons[0].Get()->GetTransform()->GetLocalScale().x, 1.0f);
}

// With 0 completed there is no last completed icon to pop, even though animation is requested.
TEST_F(DayProgressUITest, NothingPopsAtTheFirstLevelAndAShorterDayHidesIconsWithoutDestroyingThem) {
    icons->UpdateUIState(0, 0, 5, true);
    Step(3);
    for (const auto& icon : icons->currentIcons) EXPECT_FLOAT_EQ(icon.Get()->GetTransform()->GetLocalScale().x, 1.0f);
    // Going from 5 levels to 3 keeps five entries and five children, of which three stay active.
    icons->UpdateUIState(1, 1, 3, false);
    Step();
    EXPECT_EQ(icons->currentIcons.size(), 5u);
    EXPECT_EQ(row->GetChildCount(), 5u);
    EXPECT_EQ(Shown(), 3);
}

TEST_F(DayProgressUITest, ADayWithoutLevelsShowsNoIconAndWarns) {
    icons->UpdateUIState(0, 0, 0, true);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

TEST_F(DayProgressUITest, TheBarFillsToTheShareCompletedAndADayWithoutLevelsIsEmpty) {
    Engine::SceneObject* o = Engine::SceneObject::Create("BarDay");
    o->SetActive(false);
    auto* bar = o->AddComponent<Ombrix::Corvel::UI::ProgressBar>();
    auto* fill = Engine::SceneObject::Create("Fill", o)->AddComponent<Engine::Image>();
    // ProgressFill has to be wired before activation, like the icon view's references.
    bar->ProgressFill = Engine::Ref<Engine::Image>(fill);
    bar->ProgressHolder = Engine::Ref<Engine::SceneObject>(o);
    auto* day = o->AddComponent<ProgressBarDayProgressUI>();
    day->ProgressBar = Engine::Ref<Ombrix::Corvel::UI::ProgressBar>(bar);
    o->SetActive(true);
    Step();

    day->UpdateUIState(2, 0, 5, false);
    // 2 completed of 5 gives 2 / 5 = 0.4, set without a frame in between because animation is off.
    EXPECT_FLOAT_EQ(bar->GetCurrentFill(), 0.4f);

    // Animated from 0: empty at once, then the fill runs to the share.
    day->UpdateUIState(0, 0, 4, true);
    EXPECT_FLOAT_EQ(bar->GetCurrentFill(), 0.0f);
    // The target is 3 / 4 = 0.75; 200 steps let the animation finish before the tight comparison.
    day->UpdateUIState(3, 0, 4, true);
    for (int i = 0; i < 200; ++i) Step();
    EXPECT_NEAR(bar->GetCurrentFill(), 0.75f, 1e-4f);

    // A total of 0 leaves no share to divide out, so the bar must drop from 0.75 to empty and a
    // warning must be logged.
    day->UpdateUIState(1, 0, 0, false);
    EXPECT_FLOAT_EQ(bar->GetCurrentFill(), 0.0f);
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 1u);
}

}  // namespace
