/*
 * Checks a button companion that adds press feedback, wobbles and two exclusive looks to a UI
 * button. The fixture builds a canvas with one button; a helper adds the component in a configured
 * state, and tests then tap, step time and read the scale, the haptic record, the effect
 * components and the log. Several animations share the object's scale, so much of the checking is
 * that each one ends on the scale it started from.
 */
#include "Kerno/UI/Dugme.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenManager.h"
#include "Tests/Kerno/UI/UiFixture.h"

namespace {

using Ombrix::Kerno::UI::Dugme;

class DugmeTest : public KernoTests::UiFixture {
protected:
    DugmeTest() {
        canvas = MakeCanvas("Canvas");
        // Placed at the canvas centre, which the tests tap at screen point (540, 960).
        object = MakeElement(canvas->GetSceneObject(), "Play", {0, 0}, {200, 100}, true);
        button = object->AddComponent<Engine::Button>();
    }
    Dugme* AddDugme(const std::function<void(Dugme&)>& configure = nullptr) {
        // The object is switched off while the component is added and configured, so that code run
        // on enabling already sees the chosen values. Otherwise a wobble set by the callback would
        // come too late for the start.
        object->SetActive(false);
        Dugme* d = object->AddComponent<Dugme>();
        if (configure) configure(*d);
        object->SetActive(true);
        return d;
    }
    glm::vec3 Scale() const { return object->GetTransform()->GetLocalScale(); }

    Engine::Canvas* canvas = nullptr;
    Engine::SceneObject* object = nullptr;
    Engine::Button* button = nullptr;
};

// The act is run on a fresh component; the flags give the expected look, and a null name means
// that no warning may be logged.
struct LookCase {
    const char* name;
    std::function<void(Dugme&)> act;
    bool grey, shiny;
    const char* removed;  // the effect the coexistence warning names, or none
};

TEST_F(DugmeTest, LooksSwitchAndExcludeEachOther) {
    const LookCase cases[] = {
        {"grey on", [](Dugme& d) { d.SetGrayscale(true); }, true, false, nullptr},
        {"grey twice keeps one", [](Dugme& d) { d.SetGrayscale(true); d.SetGrayscale(true); }, true, false, nullptr},
        {"shine on", [](Dugme& d) { d.SetShiny(true); }, false, true, nullptr},
        {"grey over shine", [](Dugme& d) { d.SetShiny(true); d.SetGrayscale(true); }, true, false, "ShinyEffect"},
        {"shine over grey", [](Dugme& d) { d.SetGrayscale(true); d.SetShiny(true); }, false, true, "GrayscaleEffect"},
        {"grey over shine then off", [](Dugme& d) { d.SetShiny(true); d.SetGrayscale(true); d.SetGrayscale(false); }, false, false, "ShinyEffect"},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The object is shared by all cases, so each adds its own component and clears up after
        // itself at the end of the loop.
        Dugme* d = AddDugme();
        log.Clear();
        c.act(*d);
        EXPECT_EQ(object->GetComponents<Engine::GrayscaleEffect>().size(), c.grey ? 1u : 0u);
        EXPECT_EQ(object->GetComponents<Engine::ShinyEffect>().size(), c.shiny ? 1u : 0u);
        EXPECT_EQ(d->isGrayscale, c.grey);
        EXPECT_EQ(d->isShiny, c.shiny);
        std::vector<std::string> expected;
        // One warning at most is expected, even in the last case, where the look is switched off
        // after the swap. Switching grey off must not bring the shine back.
        if (c.removed) {
            const std::string n = c.removed;
            expected.push_back("New effect component can't coexist with " + n +
                               " component which is already set on this button. Removing the " + n + ".");
        }
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), expected);
        Engine::DestroyNow(d);
        // The effects are components of their own on the button, so they are removed separately; a
        // leftover would spoil the counts of the next case.
        if (auto* g = object->GetComponent<Engine::GrayscaleEffect>()) Engine::DestroyNow(g);
        if (auto* s = object->GetComponent<Engine::ShinyEffect>()) Engine::DestroyNow(s);
    }
}

TEST_F(DugmeTest, SettingsGoToTheEffectComponents) {
    // Each value is set before enabling and looked for later on the effect component that the
    // matching call creates.
    Dugme* d = AddDugme([](Dugme& d) {
        d.grayscaleSettings.m_EffectFactor = 0.4f;
        d.shinySettings.m_Width = 0.6f;
        d.shinySettings.m_Rotation = -30.0f;
        d.shinySettings.m_Player.play = true;
        d.shinySettings.m_Player.loopDelay = 2.0f;
    });
    d->SetGrayscale(true);
    EXPECT_FLOAT_EQ(object->GetComponent<Engine::GrayscaleEffect>()->GetEffectFactor(), 0.4f);
    d->SetShiny(true);
    const auto* shine = object->GetComponent<Engine::ShinyEffect>();
    EXPECT_FLOAT_EQ(shine->width, 0.6f);
    EXPECT_FLOAT_EQ(shine->rotation, -30.0f);
    EXPECT_TRUE(shine->play);
    EXPECT_FLOAT_EQ(shine->loopDelay, 2.0f);
}

TEST_F(DugmeTest, APressPunchesTapsAndEndsExactlyOnTheStartingScale) {
    // A starting scale other than 1 shows that the punch returns to the scale found and not to a
    // fixed one. It is set before the component is added.
    object->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    AddDugme();
    // The button's own transition is switched off when the component is attached, without any
    // press.
    EXPECT_EQ(button->transition, Engine::ButtonTransition::None);
    TapAt({540, 960});
    EXPECT_EQ(FeltCount(Engine::HapticPattern::MediumImpact), 1);
    EXPECT_NE(Scale(), glm::vec3(2.0f, 2.0f, 1.0f));
    // A second press during the punch, then the punches end or are killed.
    TapAt({540, 960});
    EXPECT_EQ(FeltCount(Engine::HapticPattern::MediumImpact), 2);
    Step(3);
    // Kills only the tweens that target this transform, in the middle of two overlapping punches.
    // The scale must still land on exactly 2, so the second punch may not take the already changed
    // scale as its start.
    Engine::TweenManager::Get().KillAll(Engine::Ref<Engine::Object>(object->GetTransform()));
    EXPECT_EQ(Scale(), glm::vec3(2.0f, 2.0f, 1.0f));
    TapAt({540, 960});
    // Long enough for a punch to run out by itself, which must give the same exact result as
    // killing it.
    StepSeconds(0.3);
    EXPECT_EQ(Scale(), glm::vec3(2.0f, 2.0f, 1.0f));
}

TEST_F(DugmeTest, NonInteractableButtonsGetNoFeedback) {
    AddDugme();
    // Set after the component was added, so the flag has to be checked at the time of the press.
    button->interactable = false;
    TapAt({540, 960});
    EXPECT_EQ(FeltCount(Engine::HapticPattern::MediumImpact), 0);
    EXPECT_EQ(Scale(), glm::vec3(1.0f));
}

TEST_F(DugmeTest, WobblesExcludeEachOtherAndReturnToTheStartingScale) {
    // The flag alone starts the wobble once the object is enabled; no method is called.
    Dugme* d = AddDugme([](Dugme& d) { d.isWobbleOnce = true; });
    Step();
    EXPECT_NEAR(Scale().x, 0.8f, 0.05f);  // a single wobble shrinks first
    StepSeconds(0.5);
    EXPECT_EQ(Scale(), glm::vec3(1.0f));

    d->SetWobble(true);
    // Starting the loop clears the other flag, so the two wobbles never both claim the scale.
    EXPECT_FALSE(d->isWobbleOnce);
    StepSeconds(0.5);
    EXPECT_NEAR(Scale().x, 1.08f, 0.01f);  // the top of the loop, absolute
    // One more second leads back to the top, so the time between is a whole number of loops.
    StepSeconds(1.0);
    EXPECT_NEAR(Scale().x, 1.08f, 0.01f);  // it loops

    d->SetWobbleOnce(true);  // pauses the loop, then shrinks at once
    EXPECT_FALSE(d->isWobble);
    Step();
    EXPECT_NEAR(Scale().x, 0.8f, 0.05f);
    StepSeconds(0.5);
    EXPECT_EQ(Scale(), glm::vec3(1.0f));
}

TEST_F(DugmeTest, ADisabledWobbleRestartsFromTheStartWhenEnabledAgain) {
    Dugme* d = AddDugme([](Dugme& d) { d.isWobble = true; });
    // Halfway to the top, which the loop reaches after 0.5 s, so the scale is between 1 and 1.08.
    StepSeconds(0.25);
    const float mid = Scale().x;
    EXPECT_GT(mid, 1.0f);
    d->SetEnabled(false);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Scale().x, mid);  // paused where it was
    d->SetEnabled(true);
    // Enabling puts the starting scale back at once, before any frame runs.
    EXPECT_EQ(Scale(), glm::vec3(1.0f));
    Step();
    // A single frame into a new loop has to be below the value reached after 0.25 s; resuming from
    // the pause would not be.
    EXPECT_LT(Scale().x, mid);
}

TEST_F(DugmeTest, WithoutAUIButtonOneErrorAndNoFeedback) {
    // Has an image to tap but no Button component, and is added directly because the helper works
    // on the fixture's own button.
    auto* bare = MakeElement(canvas->GetSceneObject(), "Bare", {300, 300}, {100, 100}, true);
    bare->AddComponent<Dugme>();
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The error must name the field that could not be filled.
    EXPECT_NE(errors[0].find("'button'"), std::string::npos);
    // The element sits 300 to the right of and above the centre, hence the offset from (540, 960).
    TapAt({540 + 300, 960 + 300});
    EXPECT_EQ(FeltCount(Engine::HapticPattern::MediumImpact), 0);
}

}  // namespace
