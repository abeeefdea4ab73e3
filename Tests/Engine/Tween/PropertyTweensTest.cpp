/*
 * Runs each property shortcut on a real object and checks that its tween goes from the current
 * value to the requested one. A table row supplies a lambda that starts the tween and one that
 * reads the property back as a single float; the parameterized test sets up the material and
 * components, forces a linear ease, steps the runtime and compares the reading at the start,
 * halfway and at the end. A separate test, with a runtime of its own, destroys the object while
 * its tween is running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Shader.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Each case starts a one-second linear tween and reads the value back.
struct ShortcutCase {
    const char* name;
    std::function<Tween(SceneObject&, Material&)> start;
    std::function<float(SceneObject&, Material&)> read;
    // The expected readings before the tween and after it. Halfway the test expects their mean, so
    // 60 to 40 must read 50.
    float from, to;
};

void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }

// The from values must match what the test sets on the material (blue 0, alpha 1, radius 2) or
// what freshly added components hold, such as a field of view of 60. The fade row adds 100 to its
// reading when red is no longer 1, so a change of colour fails a check made on alpha.
const ShortcutCase kShortcutCases[] = {
    {"MaterialColor",
     [](SceneObject&, Material& m) { return PropertyTweens::MaterialColor(m, Color(0, 0, 1, 1), 1.0f); },
     [](SceneObject&, Material& m) { return m.GetColor().b; }, 0.0f, 1.0f},
    {"MaterialFadeKeepsRgb",
     [](SceneObject&, Material& m) { return PropertyTweens::MaterialFade(m, 0.0f, 1.0f); },
     [](SceneObject&, Material& m) { return m.GetColor().a + (m.GetColor().r == 1.0f ? 0.0f : 100.0f); }, 1.0f, 0.0f},
    {"MaterialFloat", [](SceneObject&, Material& m) { return PropertyTweens::MaterialFloat(m, "_Radius", 4.0f, 1.0f); },
     [](SceneObject&, Material& m) { return m.GetFloat("_Radius"); }, 2.0f, 4.0f},
    {"FieldOfView",
     [](SceneObject& o, Material&) { return PropertyTweens::FieldOfView(*o.GetComponent<Camera>(), 40.0f, 1.0f); },
     [](SceneObject& o, Material&) { return o.GetComponent<Camera>()->fieldOfView; }, 60.0f, 40.0f},
    {"FillAmount",
     [](SceneObject& o, Material&) { return PropertyTweens::FillAmount(*o.GetComponent<Image>(), 0.0f, 1.0f); },
     [](SceneObject& o, Material&) { return o.GetComponent<Image>()->GetFillAmount(); }, 1.0f, 0.0f},
    {"ImageFade",
     [](SceneObject& o, Material&) { return PropertyTweens::ImageFade(*o.GetComponent<Image>(), 0.0f, 1.0f); },
     [](SceneObject& o, Material&) { return o.GetComponent<Image>()->GetColor().a; }, 1.0f, 0.0f},
    {"CanvasGroupFade",
     [](SceneObject& o, Material&) { return PropertyTweens::CanvasGroupFade(*o.GetComponent<CanvasGroup>(), 0.5f, 1.0f); },
     [](SceneObject& o, Material&) { return o.GetComponent<CanvasGroup>()->alpha; }, 1.0f, 0.5f},
    {"AnchoredPositionX",
     [](SceneObject& o, Material&) { return PropertyTweens::AnchoredPositionX(*o.GetComponent<RectTransform>(), 100.0f, 1.0f); },
     [](SceneObject& o, Material&) { return o.GetComponent<RectTransform>()->GetAnchoredPosition().x; }, 0.0f, 100.0f},
};

class PropertyTweensTest : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<ShortcutCase> {
protected:
    PropertyTweensTest() : RuntimeFixture(0.1) {}
};

TEST_P(PropertyTweensTest, ReachesHalfwayThenTheEnd) {
    const ShortcutCase& c = GetParam();
    // The shader registry can still hold the name from an earlier case in the same process, so it
    // is registered when the lookup finds nothing.
    if (!Shader::Find("Test/PropertyTweens")) Shader::Register(std::make_unique<Shader>("Test/PropertyTweens"));
    // Local to the test, so it is gone before the fixture is torn down; the steps below cover the
    // tween's whole second.
    Material material(Shader::Find("Test/PropertyTweens"));
    material.SetColor(Color(1, 0, 0, 1));
    material.SetFloat("_Radius", 2.0f);
    SceneObject* o = SceneObject::Create("ui");
    RectTransform::Ensure(o);
    o->AddComponent<Camera>();
    o->AddComponent<Image>();
    o->AddComponent<CanvasGroup>();

    EXPECT_FLOAT_EQ(c.read(*o, material), c.from);
    // The halfway check needs a linear ease, since another curve need not pass through the mean.
    c.start(*o, material).SetEase(Ease::Linear);
    Step(6);  // a zero first step, then 0.5 s
    EXPECT_NEAR(c.read(*o, material), (c.from + c.to) * 0.5f, 1e-4f);
    // Brings the clock to 1.1 s, one step more than the tween needs.
    Step(6);
    EXPECT_FLOAT_EQ(c.read(*o, material), c.to);
}

INSTANTIATE_TEST_SUITE_P(Table, PropertyTweensTest, ::testing::ValuesIn(kShortcutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyTweensLifetime, ADestroyedElementEndsItsTweenQuietly) {
    RuntimeOptions options;
    options.fixedDelta = 0.1;
    Runtime runtime(options);
    SceneObject* o = SceneObject::Create("ui");
    RectTransform::Ensure(o);
    Image* image = o->AddComponent<Image>();
    Tween t = PropertyTweens::FillAmount(*image, 0.0f, 1.0f);
    // A zero step and 0.2 s, so the one-second tween is still under way when its image is
    // destroyed.
    runtime.RunFrames(3);
    DestroyNow(o);
    runtime.RunFrames(3);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
