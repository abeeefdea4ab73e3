/*
 * Checks how phase components are registered under phase classes, looked up for a running phase,
 * and made to switch their scene object on and off. A helper assembles each component on an
 * inactive object and then activates it, which is when registration happens. The tests then query
 * the registry or call the component's hooks directly, without running a level flow, and captured
 * log messages show how misuse is reported.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Corvel/Levels/PhaseComponent.h"
#include "Corvel/Levels/PhaseComponentRegistry.h"
#include "Corvel/Levels/PhaseSceneObject.h"
#include "Tests/Corvel/Levels/FlowScene.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Ombrix::Corvel::Levels::PhaseComponent;
using Ombrix::Corvel::Levels::PhaseComponentRegistry;
using Ombrix::Corvel::Levels::PhaseSceneObject;

class PhaseComponentTest : public TestSupport::RuntimeFixture {
protected:
    // A component for the given classes, created when its object is activated.
    PhaseComponent* Make(const std::string& name, std::vector<Engine::ClassRef> phases, bool withController = true) {
        // The object stays inactive until the controller and the phase list are in place. On an
        // active object the component would start before levelPhases is filled and register for
        // nothing.
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        if (withController) object->AddComponent<PhaseSceneObject>();
        auto* component = object->AddComponent<PhaseComponent>();
        component->levelPhases = std::move(phases);
        object->SetActive(true);
        return component;
    }
    FlowTests::WorkPhase* MakeWorkPhase() { return Engine::SceneObject::Create("Work")->AddComponent<FlowTests::WorkPhase>(); }
    TestSupport::LogCapture log;
};

TEST_F(PhaseComponentTest, LookupIsByTheExactClassOfThePhase) {
    PhaseComponent* forWork = Make("ForWork", {Engine::ClassRef::Of<FlowTests::WorkPhase>()});
    // This component is listed for JournaledPhase alone, and neither the WorkPhase nor the
    // TallyPhase lookup may return it.
    Make("ForBase", {Engine::ClassRef::Of<FlowTests::JournaledPhase>()});
    FlowTests::WorkPhase* work = MakeWorkPhase();
    auto* tally = Engine::SceneObject::Create("Tally")->AddComponent<FlowTests::TallyPhase>();
    EXPECT_EQ(PhaseComponentRegistry::Instance().GetComponentsForPhase(*work), std::vector<PhaseComponent*>{forWork});
    EXPECT_TRUE(PhaseComponentRegistry::Instance().GetComponentsForPhase(*tally).empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PhaseComponentTest, WithoutAControllerItSaysSoAndSwitchesNothing) {
    PhaseComponent* lonely = Make("Lonely", {Engine::ClassRef::Of<FlowTests::WorkPhase>()}, false);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"You are using a PhaseComponent that doesn't control anything. Probably missing a controller."});
    // Without a PhaseSceneObject beside it the reset leaves the object active, yet the component
    // is still registered and found for its phase.
    lonely->OnLevelReset();
    EXPECT_TRUE(lonely->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(PhaseComponentRegistry::Instance().GetComponentsForPhase(*MakeWorkPhase()), std::vector<PhaseComponent*>{lonely});
}

TEST_F(PhaseComponentTest, RegisteringTwiceWarnsAndKeepsOneEntry) {
    // The same class is listed twice, so activation registers the component twice. The second
    // attempt logs a warning and adds nothing, which keeps a phase from calling the same component
    // twice.
    PhaseComponent* twice = Make("Twice", {Engine::ClassRef::Of<FlowTests::WorkPhase>(), Engine::ClassRef::Of<FlowTests::WorkPhase>()});
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"You are trying to add the Twice Phase Component to the FlowTests::WorkPhase Level Phase more than once."});
    EXPECT_EQ(PhaseComponentRegistry::Instance().GetComponentsForPhase(*MakeWorkPhase()), std::vector<PhaseComponent*>{twice});
}

TEST_F(PhaseComponentTest, AClassThatIsNoTimedPhaseIsAProgrammingError) {
    // The empty list keeps activation from registering anything, so the exception can come only
    // from the direct call below.
    PhaseComponent* component = Make("Odd", {});
    try {
        PhaseComponentRegistry::Instance().RegisterPhaseComponent(Engine::ClassRef::Of<FlowTests::CountPhase>(), *component);
        // Reached when nothing was thrown; without it the test would pass although the class was
        // accepted.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "You are trying to register a Type(FlowTests::CountPhase) that does not inherit from LevelPhase. This is not allowed.");
    }
}

TEST_F(PhaseComponentTest, LevelResetSwitchesOffAndTimingsPickTheirHook) {
    // No phase is listed because the hooks are called by hand, in the order a level would bring
    // them.
    PhaseComponent* c = Make("Panel", {});
    c->enableOn = Ombrix::Corvel::Levels::EnableOn::BeforeEnter;
    c->disableOn = Ombrix::Corvel::Levels::DisableOn::AfterExit;
    Engine::SceneObject* object = c->GetSceneObject();
    c->OnLevelReset();
    EXPECT_FALSE(object->IsActiveSelf());
    // Each hook that does not match the chosen timing must leave the state alone: after-enter
    // keeps the object off, and before-exit keeps it on.
    c->OnAfterEnter();
    EXPECT_FALSE(object->IsActiveSelf());
    c->OnBeforeEnter();
    EXPECT_TRUE(object->IsActiveSelf());
    c->OnBeforeExit();
    EXPECT_TRUE(object->IsActiveSelf());
    c->OnAfterExit();
    EXPECT_FALSE(object->IsActiveSelf());
}

}  // namespace
