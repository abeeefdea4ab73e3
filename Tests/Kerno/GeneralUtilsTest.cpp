/*
 * Checks copying components, searching the scene for them, and adding and destroying them, using
 * small component classes declared here. Gauge and Dial are registered for content, which is what
 * CopyComponent needs to carry their fields across, while Unregistered is left out to reach the
 * failure paths. Gauge keeps a journal of its setter calls, so a test can tell in which order the
 * copy wrote its members.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/TypeBuilder.h"
#include "Kerno/GeneralUtils.h"
#include "Kerno/SceneObjectExtensions.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Ombrix::Kerno::GeneralUtils;
using Ombrix::Kerno::SceneObjectExtensions;

class Gauge : public Engine::Component {
public:
    float Value = 0.0f;
    Engine::Ref<Engine::SceneObject> Needle;
    std::vector<std::string> journal;  // not a registered field: stays empty in copies

    // The setter records what the fields held when it ran: fields are copied first.
    float GetScaled() const { return scaled_; }
    void SetScaled(float v) {
        scaled_ = v;
        journal.push_back("SetScaled with Value " + std::to_string(static_cast<int>(Value)));
    }

private:
    float scaled_ = 0.0f;
};

// Adds nothing to Gauge on purpose: as a separate registered class it shows whether a copy follows
// the runtime class of the original or only the type asked for.
class Dial : public Gauge {};
class Unregistered : public Engine::Component {};

}  // namespace

// Scaled is registered as a property, so a copy goes through SetScaled and leaves a journal entry;
// a plain field would be written without one.
ENGINE_CONTENT_TYPE(Gauge) {
    type.Base<Engine::Component>().Field("Value", &Gauge::Value).Field("Needle", &Gauge::Needle).Property("Scaled", &Gauge::GetScaled, &Gauge::SetScaled);
}
ENGINE_CONTENT_TYPE(Dial) { type.Base<Gauge>(); }

namespace {

class GeneralUtilsTest : public TestSupport::RuntimeFixture {};

TEST_F(GeneralUtilsTest, CopyComponentCopiesFieldsThenPropertiesIntoTheConcreteClass) {
    Engine::SceneObject* needle = Engine::SceneObject::Create("Needle");
    Engine::SceneObject* from = Engine::SceneObject::Create("From");
    auto* original = from->AddComponent<Dial>();
    original->Value = 7;
    original->Needle = needle;
    original->SetScaled(2.5f);
    Engine::SceneObject* to = Engine::SceneObject::Create("To");
    // The original is passed as a Gauge request although it is a Dial, so the cast below fails if
    // only the base class is created.
    Gauge* copy = GeneralUtils::CopyComponent<Gauge>(*original, *to);
    ASSERT_NE(dynamic_cast<Dial*>(copy), nullptr);
    EXPECT_EQ(copy->GetSceneObject(), to);
    EXPECT_EQ(copy->Value, 7.0f);
    EXPECT_EQ(copy->Needle.Get(), needle);  // a reference outside stays
    EXPECT_EQ(copy->GetScaled(), 2.5f);
    // One entry means the setter ran once on the copy, and the 7 in it, not the initial 0, means
    // Value was already in place.
    EXPECT_EQ(copy->journal, std::vector<std::string>{"SetScaled with Value 7"});
    EXPECT_EQ(GeneralUtils::CopyComponent<Unregistered>(*original, *to), nullptr);  // the copy is not a T
}

TEST_F(GeneralUtilsTest, CopyComponentOfAnUnregisteredClassIsAnError) {
    TestSupport::LogCapture log;
    Engine::SceneObject* from = Engine::SceneObject::Create("From");
    auto* original = from->AddComponent<Unregistered>();
    // The null result comes with a logged error, not an exception.
    EXPECT_EQ(GeneralUtils::CopyComponent<Unregistered>(*original, *from), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Cannot copy a component whose class is not registered for content"});
}

TEST_F(GeneralUtilsTest, FindObjectsOfTypeAllIncludesInactiveInHierarchyOrder) {
    Engine::SceneObject* a = Engine::SceneObject::Create("A");
    Engine::SceneObject* a1 = Engine::SceneObject::Create("A1", a);
    Engine::SceneObject* b = Engine::SceneObject::Create("B");
    b->SetActive(false);
    auto* ga = a->AddComponent<Gauge>();
    auto* ga1 = a1->AddComponent<Dial>();
    auto* gb = b->AddComponent<Gauge>();
    // The child A1 comes between the roots A and B, the Dial counts as a Gauge, and B is found
    // though it is switched off.
    EXPECT_EQ(GeneralUtils::FindObjectsOfTypeAll<Gauge>(), (std::vector<Gauge*>{ga, ga1, gb}));
}

TEST_F(GeneralUtilsTest, AddComponentWithoutDuplicatesAndDeferredDestroy) {
    Engine::SceneObject* o = Engine::SceneObject::Create("O");
    Gauge* first = SceneObjectExtensions::AddComponent<Gauge>(o, false);
    // Passing a component instead of its object finds the existing Gauge as well.
    EXPECT_EQ(SceneObjectExtensions::AddComponent<Gauge>(first, false), first);
    Gauge* second = SceneObjectExtensions::AddComponent<Gauge>(o, true);
    EXPECT_NE(second, first);
    Engine::Ref<Gauge> ref(second);
    SceneObjectExtensions::DestroyComponent(o, second);
    // Destruction waits for the frame, so code holding the pointer can still use it until Step has
    // run.
    EXPECT_TRUE(ref.IsAlive());
    Step();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(o->GetComponents<Gauge>(), std::vector<Gauge*>{first});
}

}  // namespace
