/*
 * Checks that overlapping colliders, at least one of them a trigger, report entering and leaving
 * once per change and to the receivers on both objects. Small scenes write readable lines to a
 * journal shared by all listeners, which also pins the order of the reports. Reports arise during
 * a fixture step, so each test moves or switches something, steps, and then reads what came in.
 * The last test drives a crowded random scene and compares every frame's reports with a
 * brute-force test of all collider pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/Time.h"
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

// Appends to a journal owned by the fixture. Because the listeners of a test share it, the
// sequence across objects can be compared as one list.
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

// The zone reaches 1 from its centre and the ball's radius is 0.5, so they touch at x = 1.5. Of
// the positions stepped through, 1.6 is still outside and 1.4 is the first inside; the later ones
// must add nothing.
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
    // Three steps rather than one show that the exit is not repeated while the ball stays away.
    Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone exit Ball", "Ball exit Zone"}));
    journal.clear();
    // Back in: a new entry is reported again.
    ball->GetTransform()->SetPosition({0, 1.4f, 0});
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone enter Ball", "Ball enter Zone"}));
}

// Both shapes sit at the same place and overlap from the start, so only the trigger flag decides
// whether anything is reported. Once B becomes a trigger its own listener is disabled, which
// leaves A as the only one to hear of it.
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

// Only the zone listens here. Disabling the ball's collider counts as leaving, while destroying
// the ball during an overlap adds no exit after the second enter.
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
    // Enabling it again must give a fresh enter, so that the ball is known to be inside when it is
    // destroyed.
    collider->SetEnabled(true);
    Step();
    DestroyNow(ball);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone enter Ball"}));
}

// Overlaps is called directly and needs no step. At 0.95 B's nearest corner sums to 0.9, beyond
// 0.707; at 0.7 the corner is (0.2, 0.2), whose sum of 0.4 lies inside the diamond.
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

// Records every report with the frame it came in, as (enter?, own collider object, other's).
class PairRecorder : public Component, public TriggerReceiver {
public:
    // The defaulted comparison orders by frame, then kind, then the two ids, which lets both event
    // lists be sorted and compared whole.
    struct Event {
        std::uint64_t frame;
        bool enter;
        ObjectId self, other;
        auto operator<=>(const Event&) const = default;
    };
    explicit PairRecorder(std::vector<Event>& e) : events(&e) {}
    void OnTriggerEnter(Collider& other) override { Record(true, other); }
    void OnTriggerExit(Collider& other) override { Record(false, other); }
    std::vector<Event>* events;

private:
    void Record(bool enter, Collider& other) {
        events->push_back({Time::FrameCount(), enter, GetSceneObject()->GetId(), other.GetSceneObject()->GetId()});
    }
};

TEST_F(Triggers, BroadPhasePairsMatchEveryPairTestedOnARandomScene) {
    // A fixed seed keeps a failing scene repeatable. The expected events are computed from the
    // live scene, so no positions or counts are written down for it.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> place(-6.0f, 6.0f), size(0.3f, 1.6f), unit(0.0f, 1.0f), step(-0.35f, 0.35f);
    std::vector<PairRecorder::Event> got;
    std::vector<SceneObject*> objects;
    std::vector<Collider*> colliders;
    for (int i = 0; i < 90; ++i) {
        SceneObject* o = SceneObject::Create("O" + std::to_string(i));
        o->GetTransform()->SetPosition({place(rng), place(rng) * 0.5f, place(rng)});
        o->GetTransform()->SetRotation(glm::angleAxis(unit(rng) * 6.28f, glm::normalize(glm::vec3(unit(rng), 1.0f, unit(rng)))));
        o->AddComponent<PairRecorder>(got);
        // Some objects carry two shapes: those never pair with each other.
        for (int k = 0; k < (i % 7 == 0 ? 2 : 1); ++k) {
            Collider* c = nullptr;
            const float kind = unit(rng);
            if (kind < 0.4f) {
                auto* sphere = o->AddComponent<SphereCollider>();
                sphere->radius = size(rng);
                c = sphere;
            } else if (kind < 0.75f) {
                auto* box = o->AddComponent<BoxCollider>();
                box->size = {size(rng) * 2.0f, size(rng), size(rng) * 2.0f};
                c = box;
            } else {
                auto* capsule = o->AddComponent<CapsuleCollider>();
                capsule->radius = size(rng) * 0.5f;
                // The height always exceeds twice the radius, so a straight section remains
                // between the caps.
                capsule->height = 3.0f * capsule->radius + size(rng);
                c = capsule;
            }
            // About two in five colliders are triggers, which leaves many solid pairs that must
            // stay silent.
            c->SetTrigger(unit(rng) < 0.4f);
            colliders.push_back(c);
        }
        objects.push_back(o);
    }
    // Boxes many times the others' size (a ground slab, a wide trigger zone, a long wall) meet
    // the rest outside the grid, and each other.
    for (const glm::vec3 size : {glm::vec3(20.0f, 0.4f, 20.0f), glm::vec3(16.0f, 8.0f, 16.0f), glm::vec3(24.0f, 2.0f, 0.6f)}) {
        SceneObject* o = SceneObject::Create("Large" + std::to_string(objects.size()));
        o->GetTransform()->SetPosition({place(rng), place(rng) * 0.5f, place(rng)});
        o->AddComponent<PairRecorder>(got);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        // The slab, 0.4 high, stays solid; the zone and the wall become triggers.
        box->SetTrigger(size.y > 1.0f);
        colliders.push_back(box);
        objects.push_back(o);
    }
    // Every pair tested directly: which (lower id, higher id) object pairs overlap now.
    using Key = std::tuple<ObjectId, ObjectId, Collider*, Collider*>;
    // The key holds the collider pointers besides the ids, so an object with two shapes inside one
    // trigger counts as two overlaps and each is expected to report on its own.
    auto overlapping = [&] {
        std::set<Key> out;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                Collider* a = colliders[i];
                Collider* b = colliders[j];
                if ((!a->IsTrigger() && !b->IsTrigger()) || a->GetSceneObject() == b->GetSceneObject()) continue;
                if (!PhysicsWorld::Overlaps(*a, *b)) continue;
                const ObjectId ia = a->GetSceneObject()->GetId(), ib = b->GetSceneObject()->GetId();
                // The colliders are swapped together with the ids, so each pointer stays beside
                // the id of its own object.
                out.insert(ia < ib ? Key{ia, ib, a, b} : Key{ib, ia, b, a});
            }
        }
        return out;
    };
    std::set<Key> before;
    std::size_t enters = 0, exits = 0;
    for (int frame = 0; frame < 40; ++frame) {
        for (SceneObject* o : objects) {
            Transform* t = o->GetTransform();
            glm::vec3 p = t->GetPosition() + glm::vec3(step(rng), step(rng) * 0.5f, step(rng));
            // Clamping keeps the objects crowded in a 12-unit cube; drifting apart would end the
            // overlaps the test depends on.
            t->SetPosition(glm::clamp(p, glm::vec3(-6.0f), glm::vec3(6.0f)));
        }
        // Emptied in place, since the recorders hold a pointer to this vector, so that only this
        // frame's reports are compared.
        got.clear();
        Step();
        // Taken after the step with nothing moved in between, so both sides judge the same poses.
        const std::set<Key> now = overlapping();
        std::vector<PairRecorder::Event> want;
        // Every object has a recorder, so one change of a pair means two events, one seen from
        // each side.
        auto expect = [&](const Key& k, bool enter) {
            want.push_back({Time::FrameCount(), enter, std::get<0>(k), std::get<1>(k)});
            want.push_back({Time::FrameCount(), enter, std::get<1>(k), std::get<0>(k)});
        };
        // Pairs present now but not before are enters, and the reverse are exits. On the first
        // frame the earlier set is empty, so every overlap counts as an enter.
        for (const Key& k : now) {
            if (!before.count(k)) expect(k, true), ++enters;
        }
        for (const Key& k : before) {
            if (!now.count(k)) expect(k, false), ++exits;
        }
        // The order within a frame is not part of this check. Duplicates survive sorting, so a
        // change reported twice still fails.
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, want) << "frame " << frame;
        before = now;
    }
    EXPECT_GT(enters, 20u) << "the scene must exercise the pass";
    EXPECT_GT(exits, 20u);
}

}  // namespace
