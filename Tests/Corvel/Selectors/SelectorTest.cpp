/*
 * Exercises a horizontal strip of buttons built from data points, from set-up through picking to
 * clearing. SetUp hands the points to the selector and starts its coroutine, which fills the
 * holder with copies of a JSON button template and slides the strip in. Picks come either as real
 * taps on the screen or through SelectData, and end in one of two events that the fixture records
 * as names in `selected` and `locked`. Most tests first step 0.4 s, which lets the slide-in finish
 * before they touch or measure anything.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Corvel/Ads/ColorTintRvButton.h"
#include "Corvel/Selectors/BaseSelector.h"
#include "Corvel/Selectors/BaseSelectorButton.h"
#include "Corvel/Selectors/ISelectorButtonData.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Kerno/UI/UiFixture.h"

namespace {

using Ombrix::Corvel::UI::BaseSelector;
using Ombrix::Corvel::UI::BaseSelectorButton;
using Ombrix::Corvel::UI::ISelectorButtonData;
using Ombrix::Corvel::UI::SelectorLockType;
using Ombrix::Corvel::UI::SelectorSettings;

// A data point told apart by its name.
struct Point : ISelectorButtonData {
    Point(std::string n, SelectorLockType l = SelectorLockType::None) : name(std::move(n)), lock(l) {}
    std::string name;
    SelectorLockType lock;
    std::string Name() const override { return name; }
    SelectorLockType LockType() const override { return lock; }
    // Equality looks at the name alone and ignores the lock. Button("b") relies on this: it looks
    // up with a fresh unlocked point and still finds the button of a locked "b". It also makes two
    // points of one name a single key.
    bool operator==(const Point& o) const { return name == o.name; }
    // Has to agree with operator==, so it too leaves the lock out; otherwise equal points could
    // land in different buckets and lookups would miss.
    std::size_t Hash() const { return std::hash<std::string>()(name); }
};
// The selector's error for a point without a button contains this text, as in "(point ghost)".
std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "point " << p.name; }

// Keeps the text it was set up with and counts selections and unlocks, so tests can see how often
// the base class called each hook.
class PointButton : public BaseSelectorButton<Point> {
public:
    std::string shown;
    int selects = 0;
    int unlocks = 0;

protected:
    void Setup(const Point& p) override { shown = p.name; }
    void OnSelect() override { ++selects; }
    void OnUnlock() override { ++unlocks; }
};

}  // namespace

// The button template below names this class in its JSON, which can be resolved only if the type
// is registered with its base.
ENGINE_CONTENT_TYPE(PointButton) { type.Base<BaseSelectorButton<Point>>(); }

namespace {

// Feeds the selector from plain fields and records its hooks. The hooks are kept apart from the
// public events, so a test can check that both report the same picks.
class PointSelector : public BaseSelector<Point, PointButton> {
public:
    std::vector<Point> data;
    bool preselect = false;
    int clears = 0;
    std::vector<std::string> picked, lockedPicks;

    using BaseSelector::ScrollTo;
    std::vector<Point> GetAvailableData() override { return data; }
    bool ShouldPreselectFirstAvailableData() override { return preselect; }

protected:
    void OnClear() override { ++clears; }
    void OnDataSelected(const Point& p) override { picked.push_back(p.name); }
    void OnLockedDataSelected(const Point& p) override { lockedPicks.push_back(p.name); }
};

// A 150-wide button with a press target, a selection frame, and (for video locks) a tinted
// video component with its badge.
const char* kButtonTemplate = R"({"Class": "Template", "Root": {"Name": "Item",
    "Components": [{"Class": "RectTransform", "SizeDelta": [150, 150]},
                   {"Class": "Image", "Id": 1, "RaycastTarget": true}, {"Class": "Button"}, {"Class": "Dugme", "Id": 2},
                   {"Class": "ColorTintRvButton", "Id": 5, "Dugme": 2, "Image": 1},
                   {"Class": "PointButton", "Dugme": 2, "SelectorImage": 3, "RvImage": 4, "BaseRvButton": 5}],
    "Children": [{"Name": "Frame", "Components": [{"Class": "RectTransform"}, {"Class": "Image", "Id": 3, "RaycastTarget": false}]},
                 {"Name": "Badge", "Components": [{"Class": "RectTransform"}, {"Class": "Image", "Id": 4, "RaycastTarget": false}]}]}})";

class SelectorTest : public KernoTests::UiFixture {
protected:
    // Builds the strip by hand: canvas, strip, holder with a layout row, scroll area and selector.
    // The content root is set before the template is loaded, and the strip is activated last, when
    // the selector has all its references.
    SelectorTest() {
        content.Write("Resources/UI/Item.json", kButtonTemplate);
        auto& assets = runtime->GetService<Engine::AssetDatabase>();
        assets.SetContentRoot(content.Root());
        canvas = MakeCanvas("Hud");
        // The strip: 600 x 200 at the bottom centre, shown 100 above the screen's edge.
        strip = MakeElement(canvas->GetSceneObject(), "Strip", {0, 0}, {600, 200});
        strip->SetActive(false);
        auto* rect = strip->GetComponent<Engine::RectTransform>();
        // With anchor and pivot at the bottom centre, y is the height of the strip's lower edge
        // above the screen's. 100 is the shown place, and -200, one strip height down, puts the
        // upper edge exactly on the screen's edge.
        rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rect->SetPivot({0.5f, 0.0f});
        rect->SetAnchoredPosition({0.0f, 100.0f});
        holder = MakeElement(strip, "Holder", {0, 0}, {600, 200})->GetComponent<Engine::RectTransform>();
        // Anchored and pivoted at its left side, the holder grows to the right when tests widen
        // it, so button positions measured from its left edge stay the same.
        holder->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        holder->SetPivot({0.0f, 0.5f});
        auto* row = holder->GetSceneObject()->AddComponent<Engine::HorizontalLayoutGroup>();
        // Keeps buttons at their own 150 width when a test widens the holder to 1200; stretched
        // ones would move the centres that the scroll checks are computed from.
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        scroll = strip->AddComponent<Engine::ScrollRect>();
        scroll->content = holder;
        scroll->vertical = false;
        scroll->movementType = Engine::ScrollMovementType::Clamped;
        selector = strip->AddComponent<PointSelector>();
        selector->Holder = holder;
        selector->ScrollRect = scroll;
        selector->ButtonTemplate = assets.Load<Engine::Template>("UI/Item");
        selector->OverrideGlobalSettings = true;
        selector->CustomSettings = std::make_shared<SelectorSettings>();
        selector->ItemSelected.AddListener([this](Point p) { selected.push_back(p.name); });
        selector->LockedItemSelected.AddListener([this](Point p) { locked.push_back(p.name); });
        strip->SetActive(true);
        // A template that failed to load is reported here and not just as missing buttons later.
        // It is an EXPECT because gtest's fatal assertions cannot be used in a constructor.
        EXPECT_NE(selector->ButtonTemplate, nullptr);
    }

    float Y() { return strip->GetComponent<Engine::RectTransform>()->GetAnchoredPosition().y; }
    PointButton* Button(const std::string& name) { return selector->ButtonFor(Point(name)); }
    // Presses the middle of the button on the screen, so the tap passes through the canvas and
    // whatever lies over the button. Corners 0 and 2 are diagonal, so their mean is the centre. A
    // null button fails the test but leaves just this helper, not the calling test.
    void Tap(PointButton* button) {
        ASSERT_NE(button, nullptr);
        const auto corners = button->GetSceneObject()->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        TapAt(Engine::RectTransformUtility::WorldToScreenPoint(canvas->GetEffectiveCamera(), centre));
    }
    // Not gtest's SetUp(), which takes no arguments: the framework does not call this one, each
    // test does. The coroutine runs up to its first wait inside StartRoutine, so buttons and the
    // hidden position can be checked without a step.
    void SetUp(std::vector<Point> data, bool preselect = false) {
        selector->data = std::move(data);
        selector->preselect = preselect;
        selector->StartRoutine(selector->SetupDataCoroutine());
    }

    ContentTests::TempContent content;
    Engine::Canvas* canvas = nullptr;
    Engine::SceneObject* strip = nullptr;
    Engine::RectTransform* holder = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    PointSelector* selector = nullptr;
    std::vector<std::string> selected, locked;
};

TEST_F(SelectorTest, SetUpBuildsButtonsInOrderAndSlidesInFromBelowTheAnchorLine) {
    EXPECT_FLOAT_EQ(selector->SelectorInitialYPosition(), 100.0f);
    SetUp({Point("a"), Point("b", SelectorLockType::Progression), Point("c")});
    EXPECT_FLOAT_EQ(Y(), -200.0f);  // hidden: one strip height below
    // OnClear runs once even on the first set-up, when there is nothing to remove.
    EXPECT_EQ(selector->clears, 1);
    ASSERT_EQ(holder->GetSceneObject()->GetChildCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        auto* button = holder->GetSceneObject()->GetChild(i)->GetComponent<PointButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->shown, std::string(1, char('a' + i)));
        // Only "b", at index 1, carries a lock.
        EXPECT_EQ(button->IsUnlocked(), i != 1);
    }
    // 0.15 s falls within the slide, so the strip is strictly between its two places; at 0.35 s it
    // has arrived.
    StepSeconds(0.15);
    EXPECT_GT(Y(), -200.0f);
    EXPECT_LT(Y(), 100.0f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Y(), 100.0f);
    EXPECT_FALSE(selector->SelectedData().has_value());  // no preselection asked
    EXPECT_TRUE(selected.empty());
}

TEST_F(SelectorTest, AnEmptyListBuildsNothingPreselectsNothingAndStillSlidesIn) {
    // Preselection is asked for although there is no first item; it must be skipped without an
    // event or a logged error.
    SetUp({}, true);
    StepSeconds(0.4);
    EXPECT_EQ(holder->GetSceneObject()->GetChildCount(), 0u);
    EXPECT_FLOAT_EQ(Y(), 100.0f);
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(locked.empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SelectorTest, PreselectionOfALockedFirstItemReportsALockedPickAndSelectsNothing) {
    struct Case {
        SelectorLockType first;
        std::vector<std::string> selected, locked;
    };
    // Locked first: clearing the strip keeps a selection, so the locked case must come before any.
    for (const Case& c : {Case{SelectorLockType::Progression, {}, {"a"}}, Case{SelectorLockType::None, {"a"}, {}}}) {
        // Both cases run on one selector, so the records of the previous round are emptied first.
        selected.clear();
        locked.clear();
        SetUp({Point("a", c.first), Point("b")}, true);
        EXPECT_TRUE(selected.empty());  // one frame for the layout first
        StepSeconds(0.4);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(locked, c.locked);
        // A locked pick reports itself but leaves the selector without a selection.
        EXPECT_EQ(selector->SelectedData().has_value(), c.first == SelectorLockType::None);
    }
}

TEST_F(SelectorTest, PressingButtonsSelectsUnlockedItemsAndReportsLockedOnes) {
    SetUp({Point("a"), Point("b", SelectorLockType::Progression), Point("c")});
    StepSeconds(0.4);
    Tap(Button("a"));
    Tap(Button("b"));
    Tap(Button("c"));
    EXPECT_EQ(selected, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(locked, (std::vector<std::string>{"b"}));
    // The protected hook and the public event must agree on which picks were refused.
    EXPECT_EQ(selector->lockedPicks, locked);
    ASSERT_TRUE(selector->SelectedData().has_value());
    EXPECT_EQ(selector->SelectedData()->name, "c");
    // One selection frame at a time.
    EXPECT_FALSE(Button("a")->SelectorImage->IsEnabled());
    EXPECT_TRUE(Button("c")->SelectorImage->IsEnabled());
    // Picking the selected item again runs the whole selection again.
    Tap(Button("c"));
    EXPECT_EQ(selected.back(), "c");
    // One count from the first tap and one from the repeated tap.
    EXPECT_EQ(Button("c")->selects, 2);
}

TEST_F(SelectorTest, SelectingAPointWithoutAButtonLogsAndChangesNothing) {
    SetUp({Point("a")});
    StepSeconds(0.4);
    selector->SelectData(Point("a"));
    // Drops the record of picking "a", so anything found in it later could come only from the
    // failed pick.
    selected.clear();
    selector->SelectData(Point("ghost"));
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "You are trying to select this data point (point ghost) but there is no button for it in the selector.");
    EXPECT_TRUE(selected.empty());
    ASSERT_TRUE(selector->SelectedData().has_value());
    EXPECT_EQ(selector->SelectedData()->name, "a");
    EXPECT_TRUE(Button("a")->SelectorImage->IsEnabled());
}

// The expected values fit (first - second / 2) / (third - second), held within 0 and 1. For 900,
// 600, 1200 that is (900 - 300) / 600 = 1, and for 5000 it is cut down to 1. When the third value
// is not larger than the second there is nothing to scroll and no result, which also avoids
// dividing by zero.
TEST_F(SelectorTest, CentringPositionTable) {
    struct Case {
        float x, w, W;
        std::optional<float> expected;
    };
    using S = PointSelector;
    for (const Case& c : {Case{300, 600, 1200, 0.0f}, Case{900, 600, 1200, 1.0f}, Case{600, 600, 1200, 0.5f},
                          Case{0, 600, 1200, 0.0f}, Case{5000, 600, 1200, 1.0f}, Case{300, 600, 600, std::nullopt},
                          Case{300, 600, 400, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.w << " " << c.W);
        const std::optional<float> got = S::CenteringPosition(c.x, c.w, c.W);
        // Checked before the value is read, since a result that should be absent has no number to
        // compare.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.expected);
        }
    }
}

TEST_F(SelectorTest, APickCentresItsButtonInAWideStripAndNeverScrollsANarrowOne) {
    // Buttons of 150 in a row from the holder's left edge: centres at 75, 225, 375, 525.
    SetUp({Point("a"), Point("b"), Point("c", SelectorLockType::Progression), Point("d")});
    StepSeconds(0.4);
    // The holder becomes twice as wide as the 600 strip, leaving 600 of scroll range. The step
    // that follows lets the layout settle before positions are read.
    holder->SetSizeDelta({1200.0f, 200.0f});
    Step();
    ASSERT_FLOAT_EQ(Button("d")->GetTransform()->GetLocalPosition().x, 525.0f);
    selector->SelectData(Point("d"));
    StepSeconds(0.5);
    // 525 is the centre of "d" and 300 half the strip: (525 - 300) / 600 = 0.375.
    EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), (525.0f - 300.0f) / 600.0f, 1e-3f);
    selector->SelectData(Point("c"));  // locked picks scroll too
    StepSeconds(0.5);
    EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), (375.0f - 300.0f) / 600.0f, 1e-3f);
    selector->SelectData(Point("a"));
    StepSeconds(0.5);
    // "a" has its centre at 75, which would need -225 / 600; the start of the range is as far as
    // the strip can go.
    EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), 0.0f, 1e-3f);

    // Now the holder is exactly as wide as the strip. The position is set to 0 by hand, so any
    // scroll caused by the next pick would show.
    holder->SetSizeDelta({600.0f, 200.0f});
    scroll->SetHorizontalNormalizedPosition(0.0f);
    Step();
    selector->SelectData(Point("d"));
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalizedPosition(), 0.0f);
}

TEST_F(SelectorTest, AScrollRequestThatIsNotFiniteIsDropped) {
    SetUp({Point("a"), Point("b")});
    StepSeconds(0.4);
    holder->SetSizeDelta({1200.0f, 200.0f});
    scroll->SetHorizontalNormalizedPosition(0.25f);
    Step();
    // NaN and infinity are what a division by a zero scroll range could produce. The 0.25 set
    // before, away from both ends, must survive, so a request clamped to an end would be noticed.
    selector->ScrollTo(std::numeric_limits<float>::quiet_NaN(), 0.1f);
    selector->ScrollTo(std::numeric_limits<float>::infinity(), 0.1f);
    StepSeconds(0.3);
    EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(SelectorTest, AVideoLockedButtonSelectsOnlyAfterAWatchedVideoAndThenLikeAnUnlockedOne) {
    SetUp({Point("a"), Point("v", SelectorLockType::RV)});
    StepSeconds(0.4);
    PointButton* v = Button("v");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->BaseRvButton->IsEnabled());
    // The location is made from the word "Selector" and the data point's name, so each button's
    // video can be told apart.
    EXPECT_EQ(v->BaseRvButton->RvLocation, "Selector v");
    EXPECT_TRUE(v->RvImage->IsEnabled());
    EXPECT_FALSE(Button("a")->BaseRvButton->IsEnabled());
    EXPECT_FALSE(Button("a")->RvImage->IsEnabled());

    Tap(v);  // offers the video; no selection
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(locked.empty());
    // The video's result is raised by hand in place of a real ad. False means it was not watched
    // to the end, and the button has to stay locked and reusable.
    v->BaseRvButton->OnRvShown.Invoke(false);  // abandoned
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(v->IsUnlocked());

    // A watched video unlocks and selects in the same call, with no second tap; the badge and the
    // video component are switched off at once.
    v->BaseRvButton->OnRvShown.Invoke(true);
    EXPECT_EQ(selected, (std::vector<std::string>{"v"}));
    EXPECT_TRUE(v->IsUnlocked());
    EXPECT_EQ(v->unlocks, 1);
    EXPECT_FALSE(v->RvImage->IsEnabled());
    EXPECT_FALSE(v->BaseRvButton->IsEnabled());

    // Selecting "a" in between moves the selection away, so the last tap shows that "v" can now be
    // picked directly like any other.
    Tap(Button("a"));
    Tap(v);
    EXPECT_EQ(selected, (std::vector<std::string>{"v", "a", "v"}));
}

TEST_F(SelectorTest, ChangeDataRebuildsWhereTheStripStandsAndKeepsTheSelection) {
    SetUp({Point("a"), Point("b")});
    StepSeconds(0.4);
    holder->SetSizeDelta({1200.0f, 200.0f});
    selector->SelectData(Point("b"));
    // Moves the scroll off its start, so that the jump back to 0 in ChangeData can be seen.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    Step();
    selector->ChangeData({Point("b"), Point("c"), Point("d")});
    // Read without a step: unlike a set-up, a change of data does not send the strip down and
    // slide it in again.
    EXPECT_FLOAT_EQ(Y(), 100.0f);
    EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalizedPosition(), 0.0f);
    ASSERT_TRUE(selector->SelectedData().has_value());
    // "b" is in both lists, and the selection made on the old button carries over to the new data.
    EXPECT_EQ(selector->SelectedData()->name, "b");
    Step();  // the old buttons go at the end of the frame
    EXPECT_EQ(holder->GetSceneObject()->GetChildCount(), 3u);
    EXPECT_EQ(selector->AvailableData().size(), 3u);
    EXPECT_FLOAT_EQ(Y(), 100.0f);
}

TEST_F(SelectorTest, TwoEqualPointsLeaveTwoButtonsOfWhichTheLaterIsMapped) {
    SetUp({Point("a"), Point("a", SelectorLockType::Progression)});
    StepSeconds(0.4);
    EXPECT_EQ(holder->GetSceneObject()->GetChildCount(), 2u);
    // Buttons are mapped by point, and equal points share a key, so the second overwrites the
    // first. Two objects stay in the row but one entry is left, and lookups reach the locked
    // button at index 1.
    EXPECT_EQ(selector->ButtonsForAvailableData().size(), 1u);
    EXPECT_FALSE(Button("a")->IsUnlocked());
    EXPECT_EQ(Button("a")->GetSceneObject(), holder->GetSceneObject()->GetChild(1));
}

TEST_F(SelectorTest, ClearingSlidesOutAndDestroysTheButtonsButGivesWayToANewerSetUp) {
    SetUp({Point("a")});
    StepSeconds(0.4);
    // The order is slide first, destroy after: the buttons stay in place while the strip is still
    // visible.
    selector->StartRoutine(selector->ClearDataCoroutine());
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Y(), -200.0f);
    EXPECT_EQ(holder->GetSceneObject()->GetChildCount(), 0u);

    // A set-up started while the slide-out runs keeps its strip.
    SetUp({Point("a")});
    StepSeconds(0.4);
    selector->StartRoutine(selector->ClearDataCoroutine());
    StepSeconds(0.1);
    SetUp({Point("x"), Point("y")});
    // One second is far longer than the rest of the slide-out. If the older clearing were still
    // working, it would have moved the strip down and destroyed the new buttons by now.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Y(), 100.0f);
    EXPECT_EQ(holder->GetSceneObject()->GetChildCount(), 2u);
    EXPECT_NE(Button("x"), nullptr);
}

TEST_F(SelectorTest, ResetHidesAtOnce) {
    SetUp({Point("a")});
    StepSeconds(0.4);
    selector->ResetSelector();
    EXPECT_FLOAT_EQ(Y(), -200.0f);
    // The lookup is empty at once, while the button objects themselves take until the end of the
    // frame to go.
    EXPECT_EQ(selector->ButtonFor(Point("a")), nullptr);
    Step();
    EXPECT_EQ(holder->GetSceneObject()->GetChildCount(), 0u);
}

}  // namespace
