/*
 * Checks which UI element is topmost at a screen point, and how group alpha reaches a graphic.
 * Overlap stacks two canvases with a button each at the same spot, so whatever takes the upper
 * button out of play shows up as a hit on the lower one. A table row changes a fresh Overlap and
 * names the element expected at the centre. The rows cover sorting order, canvas groups, nested
 * canvases, raycasters and masks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/RectMask.h"
#include "Tests/Engine/UI/UiTestScene.h"

using namespace Engine;

namespace {

// Two overlapping full-screen canvases "Low" (order 0) and "High" (order 1), each with a
// panel holding a button-sized image at the screen centre.
struct Overlap {
    // Declaration order is build order: the scene comes first, then the canvases, the panels and
    // the buttons that hang from them.
    UiTest::Scene s;
    Canvas* low = s.MakeCanvas("Low", 0);
    Canvas* high = s.MakeCanvas("High", 1);
    SceneObject* lowPanel = s.MakeElement(low->GetSceneObject(), "LowPanel", {0, 0}, {800, 800});
    SceneObject* lowButton = s.MakeElement(lowPanel, "LowButton", {0, 0}, {200, 100}, true);
    SceneObject* highPanel = s.MakeElement(high->GetSceneObject(), "HighPanel", {0, 0}, {800, 800});
    SceneObject* highButton = s.MakeElement(highPanel, "HighButton", {0, 0}, {200, 100}, true);
};

struct HitCase {
    const char* name;
    // Applied to a new Overlap for each row, so no change carries over to the next.
    std::function<void(Overlap&)> change;
    std::string expected;  // topmost at the screen centre
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTesting : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTesting, FindsTheTopmostTarget) {
    Overlap o;
    GetParam().change(o);
    EXPECT_EQ(o.s.TopAt({500, 1000}), GetParam().expected);
}

// Unchanged, the High canvas wins by order 1 over 0. Raising Low to 2 turns that round, and within
// one canvas a later sibling covers an earlier one.
const HitCase kHitCases[] = {
    {"HigherSortingOrderWins", [](Overlap&) {}, "HighButton"},
    {"OrderSwapped", [](Overlap& o) { o.low->sortingOrder = 2; }, "LowButton"},
    {"BlockingGroupOffFallsThrough",
     [](Overlap& o) { o.highPanel->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "LowButton"},
    {"NestedGroupOffAboveIgnoresChildGroup",
     [](Overlap& o) {
         o.highPanel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         // A child group can't switch hits back on by itself: the group above it still counts.
         o.highButton->AddComponent<CanvasGroup>()->blocksRaycasts = true;
     },
     "LowButton"},
    {"ChildGroupIgnoringParentsBlocksAgain",
     [](Overlap& o) {
         o.highPanel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         // This ends the walk up at the child group, so the panel's setting is no longer seen and
         // the button takes hits again.
         o.highButton->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
     },
     "HighButton"},
    {"NonInteractableGroupStillBlocks", [](Overlap& o) { o.highPanel->AddComponent<CanvasGroup>()->interactable = false; },
     "HighButton"},
    {"DisabledGroupHasNoEffect",
     [](Overlap& o) {
         auto* g = o.highPanel->AddComponent<CanvasGroup>();
         g->blocksRaycasts = false;
         // Disabled, the group's blocksRaycasts = false no longer counts.
         g->SetEnabled(false);
     },
     "HighButton"},
    {"DisabledCanvasHidesItsTree", [](Overlap& o) { o.high->SetEnabled(false); }, "LowButton"},
    {"NotARaycastTarget", [](Overlap& o) { o.highButton->GetComponent<Image>()->raycastTarget = false; }, "LowButton"},
    {"InactiveObject", [](Overlap& o) { o.highButton->SetActive(false); }, "LowButton"},
    {"LaterSiblingOnTop",
     [](Overlap& o) { o.s.MakeElement(o.highPanel, "Cover", {0, 0}, {50, 50}, true); }, "Cover"},
    {"NestedCanvasOverridingSortingGoesBelow",
     [](Overlap& o) {
         auto* nested = o.highPanel->AddComponent<Canvas>();
         nested->overrideSorting = true;
         // -1 sorts the nested canvas below Low at 0, although its parent canvas is at 1.
         nested->sortingOrder = -1;
     },
     "LowButton"},
    {"NestedCanvasInheritsItsParentsOrder", [](Overlap& o) { o.highPanel->AddComponent<Canvas>(); }, "HighButton"},
    {"DisabledParentCanvasHidesNestedCanvas",
     [](Overlap& o) {
         o.highPanel->AddComponent<Canvas>();
         // The nested canvas is itself still enabled, but a disabled canvas above hides it too.
         o.high->SetEnabled(false);
     },
     "LowButton"},
    {"EnabledRaycasterTakesHits", [](Overlap& o) { o.high->GetSceneObject()->AddComponent<GraphicRaycaster>(); }, "HighButton"},
    {"DisabledRaycasterFallsThrough",
     [](Overlap& o) { o.high->GetSceneObject()->AddComponent<GraphicRaycaster>()->SetEnabled(false); }, "LowButton"},
    {"NestedCanvasFollowsItsParentsRaycaster",
     [](Overlap& o) {
         // With no raycaster of its own, the nested canvas depends on the one above it, which is
         // disabled.
         o.highPanel->AddComponent<Canvas>();
         o.high->GetSceneObject()->AddComponent<GraphicRaycaster>()->SetEnabled(false);
     },
     "LowButton"},
    {"NestedCanvasWithItsOwnRaycaster",
     [](Overlap& o) {
         o.highPanel->AddComponent<Canvas>();
         // Here the nested canvas has its own enabled raycaster, and that one decides, whatever
         // the state of the parent's.
         o.highPanel->AddComponent<GraphicRaycaster>();
         o.high->GetSceneObject()->AddComponent<GraphicRaycaster>()->SetEnabled(false);
     },
     "HighButton"},
    {"MaskClipsOutsidePart",
     [](Overlap& o) {
         // The button still covers the centre point, with x from 400 to 600, but the mask starts
         // at x 600. The point at x 500 is therefore clipped away and the hit falls to the lower
         // canvas.
         o.highPanel->AddComponent<RectMask>();
         o.highPanel->GetComponent<RectTransform>()->SetAnchoredPosition({500, 0});  // mask spans x 600-1400
         o.highButton->GetComponent<RectTransform>()->SetAnchoredPosition({-500, 0});  // button stays centred
     },
     "LowButton"},
};
INSTANTIATE_TEST_SUITE_P(UI, HitTesting, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Alphas multiply up the tree: 0.8 * 0.5 * 0.5 = 0.2. Once the button's group ignores its parents,
// the panel's factor drops out: 0.8 * 0.5 = 0.4.
TEST(CanvasGroup, AlphaMultipliesUpToAGroupIgnoringParents) {
    Overlap o;
    o.highPanel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    o.highButton->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* image = o.highButton->GetComponent<Image>();
    image->SetColor(Color(1, 1, 1, 0.8f));
    EXPECT_FLOAT_EQ(image->GetDrawColor().a, 0.2f);
    o.highButton->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->GetDrawColor().a, 0.4f);
}

}  // namespace
