#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Physics/TriggerReceiver.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

class Listener : public Component, public TriggerReceiver {
public:
    explicit Listener(std::vector<std::string>& j) : journal(&j) {}
    void OnTriggerEnter(Collider& other) override { journal->push_back(GetSceneObject()->GetName() + " enter " + other.GetSceneObject()->GetName()); }
    void OnTriggerExit(Collider& other) override { journal->push_back(GetSceneObject()->GetName() + " exit " + other.GetSceneObject()->GetName()); }
    std::vector<std::string>* journal;
};

class Triggers : public TestSupport::RuntimeFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(Triggers, EnterOnceExitOnceToBothObjects) {
    SceneObject* zone = SceneObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->SetTrigger(true);
    zone->AddComponent<Listener>(journal);
    SceneObject* ball = SceneObject::Create("Ball");
    ball->GetTransform()->SetPosition({5, 0, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Listener>(journal);

    Step();
    EXPECT_TRUE(journal.empty());
    // Moves in over several frames: one enter.
    for (float x : {1.6f, 1.4f, 1.0f, 0.0f}) {
        ball->GetTransform()->SetPosition({x, 0, 0});
        Step();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone enter Ball", "Ball enter Zone"}));
    journal.clear();
    ball->GetTransform()->SetPosition({0, 5, 0});
    Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone exit Ball", "Ball exit Zone"}));
    journal.clear();
    // Back in: a new entry is reported again.
    ball->GetTransform()->SetPosition({0, 1.4f, 0});
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone enter Ball", "Ball enter Zone"}));
}

TEST_F(Triggers, TwoSolidCollidersAreNotTriggersAndDisabledReceiversHearNothing) {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<SphereCollider>();
    a->AddComponent<Listener>(journal);
    SceneObject* b = SceneObject::Create("B");
    b->AddComponent<CapsuleCollider>();
    auto* quiet = b->AddComponent<Listener>(journal);
    Step();
    EXPECT_TRUE(journal.empty());
    b->GetComponent<CapsuleCollider>()->SetTrigger(true);
    quiet->SetEnabled(false);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A enter B"}));
}

TEST_F(Triggers, LeavingByDisablingReportsExitAndDestroyingIsQuiet) {
    SceneObject* zone = SceneObject::Create("Zone");
    zone->AddComponent<SphereCollider>()->SetTrigger(true);
    zone->AddComponent<Listener>(journal);
    SceneObject* ball = SceneObject::Create("Ball");
    auto* collider = ball->AddComponent<SphereCollider>();
    Step();
    collider->SetEnabled(false);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone enter Ball", "Zone exit Ball"}));
    journal.clear();
    collider->SetEnabled(true);
    Step();
    DestroyNow(ball);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone enter Ball"}));
}

TEST_F(Triggers, RotatedBoxesOverlapOnlyWhereTheyReallyTouch) {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<BoxCollider>()->SetTrigger(true);
    a->GetTransform()->SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    SceneObject* b = SceneObject::Create("B");
    auto* bc = b->AddComponent<BoxCollider>();
    // The bounds overlap, but B's nearest corner (0.45, 0.45) lies outside the diamond x + y <= 0.707.
    b->GetTransform()->SetPosition({0.95f, 0.95f, 0});
    EXPECT_TRUE(a->GetComponent<BoxCollider>()->GetWorldBounds().Intersects(bc->GetWorldBounds()));
    EXPECT_FALSE(PhysicsWorld::Overlaps(*a->GetComponent<BoxCollider>(), *bc));
    b->GetTransform()->SetPosition({0.7f, 0.7f, 0});
    EXPECT_TRUE(PhysicsWorld::Overlaps(*a->GetComponent<BoxCollider>(), *bc));
}

}  // namespace
