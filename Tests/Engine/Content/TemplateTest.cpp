/*
 * Instantiates a template loaded from JSON, and copies a live scene object, to check where
 * references in a copy lead. A reference to something inside the copied tree must lead to its
 * counterpart in the new copy, and one to something outside must stay as it was. Placement under a
 * parent and a template without a root are covered too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/ObjectCloner.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Tests/Engine/Content/ContentKinds.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using ContentTests::KindHolder;

class TemplateTest : public TestSupport::RuntimeFixture {
protected:
    TemplateTest() {
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
        // Ids 1 and 2 are House and its KindHolder, 3 and 4 are Door and its KindHolder. Friend,
        // Peer and the OnValue target all point from House into Door, so each copy has three links
        // to redirect.
        content.Write("Resources/Templates/House.json", R"({"Class": "Template", "Root":
          {"Name": "House", "Id": 1, "Position": [1, 0, 0], "Components": [{"Class": "KindHolder", "Id": 2, "Friend": 3, "Peer": 4,
             "Shape": {"Class": "KindCircle", "Radius": 1}, "OnValue": [{"Target": 4, "Method": "Receive"}]}],
           "Children": [{"Name": "Door", "Id": 3, "Components": [{"Class": "KindHolder", "Id": 4}]}]}})");
    }
    // The asset path leaves out the Resources folder and the .json ending.
    std::shared_ptr<Engine::Template> House() { return runtime->GetService<Engine::AssetDatabase>().Load<Engine::Template>("Templates/House"); }
    ContentTests::TempContent content;
    TestSupport::LogCapture log;
};

TEST_F(TemplateTest, EachCopyPointsToItselfAndCopiesAreIndependent) {
    auto house = House();
    ASSERT_TRUE(house);
    Engine::SceneObject* parentA = Engine::SceneObject::Create("A");
    Engine::SceneObject* parentB = Engine::SceneObject::Create("B");
    Engine::SceneObject* a = house->Instantiate(parentA, false);
    Engine::SceneObject* b = house->Instantiate(parentB, false);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetParent(), parentA);
    EXPECT_EQ(b->GetParent(), parentB);
    auto* ha = a->GetComponent<KindHolder>();
    auto* hb = b->GetComponent<KindHolder>();
    EXPECT_EQ(ha->Friend.Get(), a->GetChild(0));
    EXPECT_EQ(hb->Friend.Get(), b->GetChild(0));
    EXPECT_EQ(ha->Peer.Get(), a->GetChild(0)->GetComponent<KindHolder>());
    // Shape is owned through a unique_ptr, so each copy needs a new object; the write to Size
    // below would otherwise show in both.
    EXPECT_NE(ha->Shape.get(), hb->Shape.get());
    ha->Shape->Size = 5;
    EXPECT_EQ(hb->Shape->Size, 0.0f);
    // The event's target was redirected as well: the 3 arrives at the Door of copy a, and the Door
    // of b receives nothing.
    ha->OnValue.Invoke(3);
    EXPECT_EQ(a->GetChild(0)->GetComponent<KindHolder>()->received, std::vector<int>{3});
    EXPECT_TRUE(b->GetChild(0)->GetComponent<KindHolder>()->received.empty());
    EXPECT_TRUE(ha->HasCreated());
    EXPECT_EQ(house->GetRoot()->GetComponent<KindHolder>()->HasCreated(), false);  // the prototype stays dormant
    // The prototype's holder was there before both copies, yet the search returns the one in a, so
    // the prototype is not among the objects searched.
    EXPECT_EQ(runtime->GetScenes().FindFirst<KindHolder>(), ha);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TemplateTest, PlacementKeepsWorldOrLocalPosition) {
    auto house = House();
    Engine::SceneObject* parent = Engine::SceneObject::Create("Street");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    // With false the template's position counts as local to the parent: 10 + 1 = 11. With true it
    // is kept as the world position, so the copy stays at 1 although its parent stands at 10.
    EXPECT_EQ(house->Instantiate(parent, false)->GetTransform()->GetPosition(), glm::vec3(11, 0, 0));
    EXPECT_EQ(house->Instantiate(parent, true)->GetTransform()->GetPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(house->Instantiate()->GetParent(), nullptr);
}

TEST_F(TemplateTest, CopyingASceneObjectKeepsReferencesOutsideIt) {
    Engine::SceneObject* outside = Engine::SceneObject::Create("Outside");
    Engine::SceneObject* original = Engine::SceneObject::Create("Original");
    auto* h = original->AddComponent<KindHolder>();
    h->Friend = outside;
    // The original refers to itself here, through a reference nested in an embedded record; in the
    // copy it has to lead to the copy.
    h->Record.Target = original;
    h->Count = 4;
    Engine::SceneObject* copy = Engine::ObjectCloner::Instantiate(*original, nullptr, true);
    auto* c = copy->GetComponent<KindHolder>();
    EXPECT_EQ(c->Friend.Get(), outside);
    EXPECT_EQ(c->Record.Target.Get(), copy);
    EXPECT_EQ(c->Count, 4);
}

TEST_F(TemplateTest, ATemplateWithoutRootReportsIt) {
    content.Write("Resources/Empty.json", R"({"Class": "Template"})");
    auto t = runtime->GetService<Engine::AssetDatabase>().Load<Engine::Template>("Empty");
    // The asset itself still loads without a root; it is Instantiate that returns null.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Instantiate(), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{"Resources/Empty.json: Root: missing: a template holds one root object"});
}

}  // namespace
