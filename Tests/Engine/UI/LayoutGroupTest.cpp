/*
 * Checks where horizontal, vertical and grid layout groups put their children, and how a size
 * fitter grows its object to fit a row. The table test builds a group, adds children of given
 * sizes, runs one frame so that layout happens, and compares the top-left corners. Two further
 * tests cover a disabled group, which must leave positions alone, and the fitter. Expected values
 * are worked out by hand from sizes, padding, spacing and alignment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/Transform.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Tests/Engine/UI/UiTestScene.h"

using namespace Engine;

namespace {

// A 400 x 300 group centred on the screen (its top-left corner at 300, 1150), with children of
// the given sizes; the result lists each child's top-left corner relative to the group's
// top-left corner, y down.
struct LayoutCase {
    const char* name;
    std::vector<glm::vec2> childSizes;
    // Adds and configures the group on the given object; it is called before the children exist.
    std::function<LayoutGroup*(SceneObject*)> makeGroup;
    std::vector<glm::vec2> expectedTopLefts;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutPositions : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutPositions, PlaceChildren) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    SceneObject* groupObject = s.MakeElement(canvas->GetSceneObject(), "Group", {0, 0}, {400, 300});
    GetParam().makeGroup(groupObject);
    std::vector<RectTransform*> children;
    for (glm::vec2 size : GetParam().childSizes)
        children.push_back(s.MakeElement(groupObject, "C", {0, 0}, size)->GetComponent<RectTransform>());
    // Layout runs as part of the frame, so corners are read after this step.
    s.runtime.Step();
    // Stops the test here when a row lists a different number of sizes and corners, since the loop
    // indexes both.
    ASSERT_EQ(children.size(), GetParam().expectedTopLefts.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Corner 1 is the top left.
        const glm::vec3 tl = children[i]->GetWorldCorners()[1];
        // World y points up, so it is subtracted from the group's top edge to give a distance
        // downwards.
        const glm::vec2 got{tl.x - 300.0f, 1150.0f - tl.y};
        EXPECT_NEAR(got.x, GetParam().expectedTopLefts[i].x, 0.01f) << "child " << i;
        EXPECT_NEAR(got.y, GetParam().expectedTopLefts[i].y, 0.01f) << "child " << i;
    }
}

// Turns a setter for one group type into the general makeGroup form. T has to be written out at
// the call, because it can't be deduced from a lambda through std::function.
template <class T>
std::function<LayoutGroup*(SceneObject*)> Group(std::function<void(T&)> set) {
    // Captured by value, since the setter is called long after Group has returned.
    return [set](SceneObject* o) {
        T* g = o->AddComponent<T>();
        set(*g);
        return g;
    };
}

// The expanded row without control keeps child sizes: two slots of 400 / 2 = 200, with a child of
// 100 x 50 in the lower right of each, gives x 100 and 300 and y 300 - 50 = 250.
const LayoutCase kLayoutCases[] = {
    {"HorizontalPackedLeftWithPaddingAndSpacing", {{50, 40}, {60, 40}},
     Group<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
         // Without expansion the children are packed: the second starts at 10 + 50 + 8 = 68.
         g.childForceExpandWidth = g.childForceExpandHeight = false;
         g.paddingLeft = 10;
         g.paddingTop = 5;
         g.spacing = 8;
     }),
     {{10, 5}, {68, 5}}},
    {"HorizontalCentred", {{50, 40}, {50, 20}},
     Group<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
         // The row is 100 wide, so it starts at (400 - 100) / 2 = 150. Heights are centred per
         // child: (300 - 40) / 2 = 130 and (300 - 20) / 2 = 140.
         g.childForceExpandWidth = g.childForceExpandHeight = false;
         g.childAlignment = TextAnchor::MiddleCenter;
     }),
     {{150, 130}, {200, 140}}},
    {"HorizontalExpandedSlotsLowerRight", {{100, 50}, {100, 50}},
     Group<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) { g.childAlignment = TextAnchor::LowerRight; }),
     {{100, 250}, {300, 250}}},
    {"HorizontalControlledAndExpandedFill", {{100, 50}, {100, 50}},
     Group<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
         // Control lets the group resize its children: (400 - 20) / 2 = 190 each, so the second
         // starts at 190 + 20 = 210.
         g.childControlWidth = g.childControlHeight = true;
         g.spacing = 20;
     }),
     {{0, 0}, {210, 0}}},
    {"VerticalTopDownRightAligned", {{50, 40}, {60, 30}},
     Group<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
         // The right edge is 400 - 4 = 396, giving x 346 and 336; the second child starts at y 40
         // + 10 = 50.
         g.childForceExpandWidth = g.childForceExpandHeight = false;
         g.childAlignment = TextAnchor::UpperRight;
         g.spacing = 10;
         g.paddingRight = 4;
     }),
     {{346, 0}, {336, 50}}},
    {"GridFlexibleRows", {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
     Group<GridLayoutGroup>([](GridLayoutGroup& g) {
         // Three columns need 3 * 120 + 2 * 10 = 380 of the 400; a fourth would not fit, so the
         // fourth child opens a row at y 110. The 1 x 1 child sizes play no part.
         g.cellSize = {120, 100};
         g.spacing = {10, 10};
     }),
     {{0, 0}, {130, 0}, {260, 0}, {0, 110}, {130, 110}}},
    {"GridFixedColumnsCentredFromUpperRight", {{1, 1}, {1, 1}, {1, 1}},
     Group<GridLayoutGroup>([](GridLayoutGroup& g) {
         // Two columns and two rows make a 200 x 200 block, centred at (100, 50). Filling from the
         // upper right puts the first cell at x 200, the second at 100 and the third below the
         // first.
         g.cellSize = {100, 100};
         g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
         g.constraintCount = 2;
         g.startCorner = GridLayoutGroup::Corner::UpperRight;
         g.childAlignment = TextAnchor::MiddleCenter;
     }),
     {{200, 50}, {100, 50}, {200, 150}}},
};
INSTANTIATE_TEST_SUITE_P(UI, LayoutPositions, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutGroup, DisabledGroupLeavesChildrenAlone) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    SceneObject* groupObject = s.MakeElement(canvas->GetSceneObject(), "Group", {0, 0}, {400, 300});
    auto* group = groupObject->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    auto* a = s.MakeElement(groupObject, "A", {0, 0}, {50, 50})->GetComponent<RectTransform>();
    s.runtime.Step();
    // Taken after a step with the group enabled, so the shift by 33 is a move away from a real
    // layout result that an active group would undo.
    const glm::vec2 laidOut = a->GetAnchoredPosition();
    group->SetEnabled(false);
    a->SetAnchoredPosition(laidOut + glm::vec2(33, 0));
    // A child added while the group is disabled must keep its own position as well.
    auto* b = s.MakeElement(groupObject, "B", {7, 7}, {50, 50})->GetComponent<RectTransform>();
    s.runtime.Step();
    EXPECT_EQ(a->GetAnchoredPosition(), laidOut + glm::vec2(33, 0));
    EXPECT_EQ(b->GetAnchoredPosition(), glm::vec2(7, 7));
}

TEST(ContentSizeFitter, GrowsContentWithItsRow) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    // Starts at width 10, far too narrow, so the expected width has to come from the fitter.
    SceneObject* content = s.MakeElement(canvas->GetSceneObject(), "Content", {0, 0}, {10, 100});
    auto* group = content->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->paddingLeft = group->paddingRight = 5;
    content->AddComponent<ContentSizeFitter>()->fitHorizontal = true;
    for (int i = 0; i < 3; ++i) s.MakeElement(content, "Item", {0, 0}, {100, 100});
    s.runtime.Step();
    // Left padding, three items of 100, two gaps of 10 and right padding: 330.
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->GetSize().x, 5 + 300 + 20 + 5);
}

}  // namespace
