/*
 * Checks the geometry of UI rects: anchors, pivots and sizes to world corners, canvas scaling, and
 * conversion between screen points and local points. Most tests build a scene with a 1000 x 2000
 * overlay canvas, where a world unit is a screen pixel and the centre is (500, 1000). The last one
 * places the canvas in front of a turned camera instead and expects the same pixel positions.
 * Expected numbers are derived by hand from the rect settings.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Transform.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/UICamera.h"
#include "Tests/Engine/UI/UiTestScene.h"

using namespace Engine;

namespace {

::testing::AssertionResult Near(glm::vec2 a, glm::vec2 b) {
    // Both components must differ by less than 0.01. Returning an AssertionResult lets EXPECT_TRUE
    // print the two points when they don't match.
    if (glm::all(glm::lessThan(glm::abs(a - b), glm::vec2(0.01f)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

struct RectCase {
    const char* name;
    // Anchors and pivot are fractions, of the parent and of the rect itself; position and size
    // delta are in canvas units.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 bottomLeft, topRight;  // expected on the 1000 x 2000 overlay canvas
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class RectPlacement : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectPlacement, GivesTheWorldCorners) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    // Built directly rather than with MakeElement, so that the case sets the anchors, pivot and
    // size itself.
    auto* o = SceneObject::Create("E", canvas->GetSceneObject());
    auto* rt = o->AddComponent<RectTransform>();
    const RectCase& c = GetParam();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    // Corner 0 is the bottom left and corner 2 the top right.
    auto corners = rt->GetWorldCorners();
    EXPECT_TRUE(Near(glm::vec2(corners[0]), c.bottomLeft));
    EXPECT_TRUE(Near(glm::vec2(corners[2]), c.topRight));
}

// Size is the anchor span times the parent size plus sizeDelta, and the pivot sits at
// anchoredPosition from the anchor point. StretchedWithInsets: 1000 - 20 = 980 wide and 2000 - 40
// = 1960 high, with the pivot at (505, 1000), so x runs from 505 - 490 = 15 to 995 and y from 20
// to 1980. TopLeftCornerPivot: the pivot is at (10, 1980) and the rect reaches 100 right and 50
// down.
const RectCase kRectCases[] = {
    {"CentreAnchored", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {450, 975}, {550, 1025}},
    {"TopLeftCornerPivot", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 1930}, {110, 1980}},
    {"Stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {1000, 2000}},
    {"StretchedWithInsets", {0, 0}, {1, 1}, {.5f, .5f}, {5, 0}, {-20, -40}, {15, 20}, {995, 1980}},
    {"BottomBandFullWidth", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 200}, {0, 30}, {1000, 230}},
};
INSTANTIATE_TEST_SUITE_P(UI, RectPlacement, ::testing::ValuesIn(kRectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, ChildrenKeepAnchoredPositionsWhenTheParentResizes) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    SceneObject* panel = s.MakeElement(canvas->GetSceneObject(), "Panel", {0, 0}, {400, 400});
    auto* child = SceneObject::Create("Child", panel)->AddComponent<RectTransform>();
    child->SetAnchors({1, 1}, {1, 1});
    child->SetSizeDelta({20, 20});
    child->SetAnchoredPosition({-10, -10});
    panel->GetComponent<RectTransform>()->SetSizeDelta({600, 200});
    EXPECT_TRUE(Near(child->GetAnchoredPosition(), {-10, -10}));
    // The resized panel's top-right corner is (800, 1100). The child's centre is 10 inside it and
    // its own half size is 10, so the two corners coincide.
    EXPECT_TRUE(Near(glm::vec2(child->GetWorldCorners()[2]), {500 + 300 - 10 + 10, 1000 + 100 - 10 + 10}));
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    SceneObject* e = s.MakeElement(canvas->GetSceneObject(), "E", {0, 0}, {10, 10});
    // Moves the object through its transform; the anchored position must follow as the offset from
    // the canvas centre, (600 - 500, 1100 - 1000).
    e->GetTransform()->SetPosition({600, 1100, 0});
    EXPECT_TRUE(Near(e->GetComponent<RectTransform>()->GetAnchoredPosition(), {100, 100}));
}

// The screen is 2 times the reference width and 4 times its height. Match 0 takes the width ratio
// and 1 the height ratio; 0.5 blends them on a logarithmic scale, sqrt(2 * 4) = 2.828 and not the
// plain mean of 3.
TEST(CanvasScaler, ScalesWithScreenSizeByMatch) {
    CanvasScaler scaler;
    scaler.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {500, 1000};
    scaler.match = 0.0f;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1000, 4000}), 2.0f);
    scaler.match = 1.0f;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1000, 4000}), 4.0f);
    scaler.match = 0.5f;
    EXPECT_NEAR(scaler.ComputeScaleFactor({1000, 4000}), 2.828f, 0.001f);
}

TEST(CanvasScaler, ScaledCanvasKeepsReferenceUnits) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    auto* scaler = canvas->GetSceneObject()->AddComponent<CanvasScaler>();
    scaler->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {500, 1000};
    // The scaler takes effect during a frame, so the element below is placed after this step.
    s.runtime.Step();
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 2.0f);
    EXPECT_TRUE(Near(canvas->GetSceneObject()->GetComponent<RectTransform>()->GetSize(), {500, 1000}));
    SceneObject* e = s.MakeElement(canvas->GetSceneObject(), "E", {50, 0}, {10, 10});
    // Both ratios are 2 here, so match makes no difference: 50 canvas units are 100 pixels right
    // of the centre.
    EXPECT_TRUE(Near(glm::vec2(e->GetTransform()->GetPosition()), {600, 1000}));
}

TEST(RectTransformUtility, ScreenPointsWithoutCamera) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    SceneObject* e = s.MakeElement(canvas->GetSceneObject(), "E", {100, 0}, {200, 100});
    auto* rt = e->GetComponent<RectTransform>();
    // Doubled, the rect covers x 400 to 800 and y 900 to 1100 around (600, 1000).
    e->GetTransform()->SetLocalScale({2, 2, 1});
    glm::vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {700, 1040}, nullptr, local));
    // Local points are in unscaled units: (700 - 600, 1040 - 1000) / 2 = (50, 20).
    EXPECT_TRUE(Near(local, {50, 20}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {799, 1099}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {801, 1000}));
    // Without a camera, world x and y are the screen point and z is dropped.
    EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(nullptr, {12, 34, 56}), {12, 34}));
}

TEST(RectTransformUtility, ScreenPointsThroughACameraCanvas) {
    UiTest::Scene s;
    Canvas* canvas = s.MakeCanvas("Canvas");
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->planeDistance = 10.0f;
    UICamera cam;
    cam.position = {0, 5, -3};
    // Moved and turned, so the test would fail if the canvas did not follow the camera's position
    // and rotation.
    cam.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    cam.pixelRect = Rect(0, 0, 1000, 2000);
    canvas->worldCamera = cam;
    // The frame puts the canvas in front of the camera; the element is made afterwards, on the
    // placed canvas.
    s.runtime.Step();
    SceneObject* e = s.MakeElement(canvas->GetSceneObject(), "E", {250, -500}, {100, 100});
    auto* rt = e->GetComponent<RectTransform>();
    // The canvas fills the camera's view, so canvas units line up with screen pixels.
    glm::vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {760, 510}, &cam, local));
    EXPECT_TRUE(Near(local, {10, 10}));
    // From the centre (500, 1000), the offset (250, -500) gives (750, 500).
    EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(&cam, e->GetTransform()->GetPosition()), {750, 500}));
    EXPECT_EQ(s.TopAt({750, 500}), "none");  // no graphic on it
    e->AddComponent<Image>();
    EXPECT_EQ(s.TopAt({760, 510}), "E");
    // The element is 100 wide around x 750, so 760 is inside and 810 is 10 past its right edge.
    EXPECT_EQ(s.TopAt({810, 510}), "none");
}

}  // namespace
