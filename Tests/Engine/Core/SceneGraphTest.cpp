/*
 * Exercises the scene hierarchy: how placement combines through parents, how reparenting and
 * sibling order work, and how component searches treat inactive objects. The fixture supplies a
 * runtime, and the objects created without a parent become roots of its active scene. Two further
 * tests cover events whose listeners are added or removed, also while the event is being raised.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

class BaseComponent : public Component {};
class DerivedComponent : public BaseComponent {};
class Other : public Component {};

// The tolerance is absolute, which suits the small coordinates used here; rotations leave rounding
// errors that an exact comparison would trip over.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

class SceneGraph : public TestSupport::RuntimeFixture {};

TEST_F(SceneGraph, WorldPlacementComposesThroughParents) {
    SceneObject* parent = SceneObject::Create("P");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    parent->GetTransform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    SceneObject* child = SceneObject::Create("C", parent);
    child->GetTransform()->SetLocalPosition({0, 0, 1});
    // +Z turned 90 degrees about +Y points along +X; scaled by 2.
    EXPECT_TRUE(Near(child->GetTransform()->GetPosition(), {12, 0, 0}));
    EXPECT_TRUE(Near(child->GetTransform()->Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child->GetTransform()->GetLossyScale(), {2, 2, 2}));

    // The world offset from the parent is (0, 5, 0). The turn about Y leaves it as it is and the
    // parent's scale of 2 halves it, which gives a local height of 2.5.
    child->GetTransform()->SetPosition({10, 5, 0});
    EXPECT_TRUE(Near(child->GetTransform()->GetLocalPosition(), {0, 2.5f, 0}));
    EXPECT_TRUE(Near(child->GetTransform()->InverseTransformPoint(child->GetTransform()->TransformPoint({1, 2, 3})),
                     {1, 2, 3}));
}

TEST_F(SceneGraph, SetParentKeepsWorldPlacementOrLocalPlacement) {
    SceneObject* a = SceneObject::Create("A");
    a->GetTransform()->SetLocalPosition({5, 0, 0});
    SceneObject* b = SceneObject::Create("B");
    b->GetTransform()->SetLocalPosition({1, 1, 1});
    SceneObject* c = SceneObject::Create("C");
    c->GetTransform()->SetLocalPosition({1, 1, 1});

    // With true the world position stays and the local one is recomputed: 1 - 5 = -4 along X.
    b->SetParent(a, true);
    EXPECT_TRUE(Near(b->GetTransform()->GetPosition(), {1, 1, 1}));
    EXPECT_TRUE(Near(b->GetTransform()->GetLocalPosition(), {-4, 1, 1}));
    // With false the local position stays, so the object moves in the world to 5 + 1 = 6 along X.
    c->SetParent(a, false);
    EXPECT_TRUE(Near(c->GetTransform()->GetLocalPosition(), {1, 1, 1}));
    EXPECT_TRUE(Near(c->GetTransform()->GetPosition(), {6, 1, 1}));
    EXPECT_EQ(a->GetChildCount(), 2u);
    // B and C stopped being roots when they were parented, which leaves only A.
    EXPECT_EQ(runtime->GetScenes().GetActiveScene().GetRootCount(), 1u);
}

TEST_F(SceneGraph, ParentingUnderADescendantIsRefused) {
    TestSupport::LogCapture log;
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    // Accepting this would close a loop, A under B under A. The refusal is logged and leaves both
    // parent links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_TRUE(log.Contains("Cannot parent scene object 'A' under itself or one of its descendants"));
}

TEST_F(SceneGraph, SiblingOrder) {
    SceneObject* p = SceneObject::Create("P");
    SceneObject* a = SceneObject::Create("A", p);
    SceneObject* b = SceneObject::Create("B", p);
    SceneObject* c = SceneObject::Create("C", p);
    // Starting from A, B, C, the order becomes C, A, B here, then C, B, A, and finally B, C, A,
    // which puts C at index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), a);
    b->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(c->GetSiblingIndex(), 1);
}

TEST_F(SceneGraph, ComponentLookupsMatchSubclassesAndRespectInactive) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* hidden = SceneObject::Create("Hidden", root);
    SceneObject* shown = SceneObject::Create("Shown", root);
    DerivedComponent* inHidden = hidden->AddComponent<DerivedComponent>();
    DerivedComponent* inShown = shown->AddComponent<DerivedComponent>();
    hidden->SetActive(false);

    // Inactive objects are skipped unless true is passed. Hidden comes before Shown among the
    // children, so including it changes which component is found first.
    EXPECT_EQ(root->GetComponentInChildren<BaseComponent>(), inShown);
    EXPECT_EQ(root->GetComponentInChildren<BaseComponent>(true), inHidden);
    EXPECT_EQ(root->GetComponentsInChildren<BaseComponent>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<BaseComponent>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), nullptr);
    Other* top = root->AddComponent<Other>();
    EXPECT_EQ(shown->GetComponentInParent<Other>(), top);
    // The filter looks at the object that holds the component, not at the one where the search
    // starts: Root is active, so its component is found from an inactive child.
    EXPECT_EQ(hidden->GetComponentInParent<Other>(), top);
    // The search includes the starting object, but Hidden is inactive, so its own component needs
    // the true of the next call.
    EXPECT_EQ(hidden->GetComponentInParent<DerivedComponent>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInParent<DerivedComponent>(true), inHidden);
}

TEST_F(SceneGraph, SceneSearchesFollowHierarchyOrderAndActivity) {
    Scene& scene = runtime->GetScenes().GetActiveScene();
    SceneObject* r1 = SceneObject::Create("R1");
    SceneObject* r1child = SceneObject::Create("R1c", r1);
    SceneObject* r2 = SceneObject::Create("R2");
    BaseComponent* b1 = r1child->AddComponent<BaseComponent>();
    BaseComponent* b2 = r2->AddComponent<DerivedComponent>();
    // Added last but expected first, because results follow the hierarchy and not the order of
    // adding.
    BaseComponent* b0 = r1->AddComponent<BaseComponent>();
    // Also makes R1c inactive through its parent. FindAll still lists both, while the two single
    // searches pass over them to R2.
    r1->SetActive(false);
    EXPECT_EQ(scene.FindAll<BaseComponent>(), (std::vector<BaseComponent*>{b0, b1, b2}));
    EXPECT_EQ(scene.FindFirstActive<BaseComponent>(), b2);
    EXPECT_EQ(runtime->GetScenes().FindFirst<BaseComponent>(), b2);
}

TEST_F(SceneGraph, PersistentObjectsSurviveUnloadingTheOtherScenes) {
    SceneObject* keep = SceneObject::Create("Keep");
    SceneObject* child = SceneObject::Create("Child", keep);
    Ref<SceneObject> gone(SceneObject::Create("Gone"));
    TestSupport::LogCapture log;
    child->MarkPersistent();  // not a root: its root moves
    // Asking this of a child is allowed but warned about, since it moves more than the object
    // named.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(keep->GetScene()->IsPersistent());
    EXPECT_TRUE(child->GetScene()->IsPersistent());
    runtime->GetScenes().UnloadAllButPersistent();
    EXPECT_FALSE(gone.IsAlive());
    EXPECT_EQ(keep->GetChild(0), child);
    EXPECT_TRUE(keep->IsActiveInHierarchy());
}

TEST_F(SceneGraph, LayerOutsideTheRangeIsAProgrammingError) {
    SceneObject* o = SceneObject::Create("A");
    // The highest valid layer; the checks below take the first value beyond each end of 0 to 31.
    o->SetLayer(31);
    EXPECT_EQ(o->GetLayer(), 31);
    EXPECT_THROW(o->SetLayer(32), std::out_of_range);
    EXPECT_THROW(o->SetLayer(-1), std::out_of_range);
}

TEST(Events, RemovingDuringARaiseIsSafe) {
    IntEvent e;
    std::vector<std::string> calls;
    // Captured by reference, because the id is known only after the first listener has been added.
    ListenerId second = 0;
    e.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.RemoveListener(second);  // a later listener removed mid-raise is skipped
    });
    second = e.AddListener([&](int) { calls.push_back("second"); });
    e.AddListener([&](int) {
        calls.push_back("third");
        // A listener added during a raise is first called by the next one. The second raise
        // therefore logs "added" once, although it adds yet another listener itself.
        e.AddListener([&](int) { calls.push_back("added"); });
    });
    e.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "third"}));
    calls.clear();
    e.Invoke(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 8", "third", "added"}));
}

TEST(Events, OwnersRemoveAllTheirListeners) {
    StringEvent e;
    int a = 0, b = 0;
    int ownerA = 0, ownerB = 0;
    // The owners serve only as addresses that tell the listeners apart; the values of the ints
    // don't matter.
    e.AddListener([&](const std::string&) { ++a; }, &ownerA);
    e.AddListener([&](const std::string&) { ++a; }, &ownerA);
    e.AddListener([&](const std::string&) { ++b; }, &ownerB);
    e.RemoveListeners(&ownerA);
    e.Invoke("x");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(e.ListenerCount(), 1u);
}

}  // namespace
