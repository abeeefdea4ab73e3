/*
 * Checks two kinds of single instance: a plain object created on first use by competing threads,
 * and a scene component of which only one may live. The component tests create it by hand or
 * through CreateIfDoesntExist, then destroy it or change scenes and ask Instance again. They pin
 * down who wins when there are two, where a new object is placed, and whether it outlives a scene
 * change.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <thread>
#include <vector>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Kerno/Singleton.h"
#include "Kerno/SingletonBehaviour.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Ombrix::Kerno::Singleton;
using Ombrix::Kerno::SingletonBehaviour;

// Atomic because, if creation were not guarded, several threads would count here at once.
std::atomic<int> gCounterConstructions{0};

struct Counter {
    Counter() {
        ++gCounterConstructions;
        // Gives other threads a chance to run while the object is half built, which makes a double
        // construction more likely to show.
        std::this_thread::yield();
    }
    int value = 0;
};

TEST(Singleton, CreatedOnceAcrossThreads) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so the storage never moves and each thread writes only its
    // own slot; no lock is needed.
    std::vector<Counter*> seen(8);
    for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &Singleton<Counter>::Instance(); });
    // The results may be read only after every thread has ended.
    for (auto& t : threads) t.join();
    EXPECT_EQ(gCounterConstructions.load(), 1);
    for (Counter* c : seen) EXPECT_EQ(c, seen[0]);
}

class Service : public SingletonBehaviour<Service> {};
// Cannot be created itself because Kind is pure virtual, so a concrete class has to be named when
// it is made.
class AbstractService : public SingletonBehaviour<AbstractService> {
public:
    virtual int Kind() const = 0;
};
class GameService : public AbstractService {
public:
    int Kind() const override { return 7; }
};

class SingletonBehaviourTest : public TestSupport::RuntimeFixture {
protected:
    Engine::SceneManager& Scenes() { return runtime->GetScenes(); }
    // Loads a fresh scene as the only one, the way a single scene load does.
    void ChangeScene() {
        Engine::Scene& old = Scenes().GetActiveScene();
        // The new scene becomes active before the old one goes, so there is an active scene
        // throughout. The reference to the old scene is taken first, because afterwards
        // GetActiveScene returns the new one.
        Scenes().SetActiveScene(Scenes().CreateScene("Next"));
        Scenes().UnloadNow(old);
    }
};

TEST_F(SingletonBehaviourTest, FirstCreatedStaysSecondComponentIsDestroyed) {
    auto* a = Engine::SceneObject::Create("A")->AddComponent<Service>();
    Engine::SceneObject* bObject = Engine::SceneObject::Create("B");
    // Held through a Ref because the component is about to be destroyed; a raw pointer could not
    // tell that it is gone.
    Engine::Ref<Service> b(bObject->AddComponent<Service>());
    EXPECT_EQ(Service::Instance(), a);
    // The surplus component is checked after a frame, while Instance names the first one straight
    // away.
    Step();
    EXPECT_FALSE(b.IsAlive());
    EXPECT_EQ(bObject->GetComponentCount(), 1u);  // only the transform: the object stays
    EXPECT_EQ(Service::Instance(), a);
}

TEST_F(SingletonBehaviourTest, InstanceSearchesAgainAfterDestruction) {
    Engine::SceneObject* first = Engine::SceneObject::Create("First");
    first->AddComponent<Service>();
    Engine::SceneObject* inactive = Engine::SceneObject::Create("Inactive");
    inactive->SetActive(false);
    auto* spare = inactive->AddComponent<Service>();
    // Destroys the current instance at once, so the next question has to start a new search.
    Engine::DestroyNow(first);
    EXPECT_EQ(Service::Instance(), nullptr);  // the remaining one is inactive
    inactive->SetActive(true);
    // The spare was passed over only for being inactive, and the empty result before it was not
    // remembered.
    EXPECT_EQ(Service::Instance(), spare);
}

TEST_F(SingletonBehaviourTest, CreateIfDoesntExistReturnsTheOneInTheScene) {
    auto* existing = Engine::SceneObject::Create("Placed")->AddComponent<Service>();
    // Persistence is asked for, but an instance that is already present is returned as it is,
    // neither moved nor wrapped in a new root.
    EXPECT_EQ(Service::CreateIfDoesntExist(true), existing);
    EXPECT_EQ(Scenes().GetActiveScene().GetRootCount(), 1u);
    EXPECT_FALSE(Scenes().HasPersistentScene());
}

TEST_F(SingletonBehaviourTest, CreateIfDoesntExistUsesAnExistingRoot) {
    // The root is recognised by its name. The new object goes beneath it, so the scene still has
    // one root object afterwards.
    Engine::SceneObject* root = Engine::SceneObject::Create("[Singletons]");
    Service* s = Service::CreateIfDoesntExist(false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetSceneObject()->GetParent(), root);
    // The object is named after the class, in brackets.
    EXPECT_EQ(s->GetSceneObject()->GetName(), "[Service]");
    EXPECT_EQ(Scenes().GetActiveScene().GetRootCount(), 1u);
    EXPECT_EQ(Service::Instance(), s);
}

// Links the persistence flag to the name of the root that gets created and to the fate of the
// service in a scene change.
struct RootCase {
    bool persistent;
    const char* rootName;
    bool survives;
};
void PrintTo(const RootCase& c, std::ostream* os) { *os << c.rootName; }

class SingletonRoots : public SingletonBehaviourTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(SingletonRoots, NewRootSurvivesASceneChangeOnlyWhenPersistent) {
    // A Ref is needed to ask after the scene change whether the service still lives.
    Engine::Ref<Service> s(Service::CreateIfDoesntExist(GetParam().persistent));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetSceneObject()->GetParent()->GetName(), GetParam().rootName);
    ChangeScene();
    EXPECT_EQ(s.IsAlive(), GetParam().survives);
    // Instance must agree with the Ref: null once the old scene took the service along, not null
    // when it was persistent.
    EXPECT_EQ(Service::Instance() != nullptr, GetParam().survives);
}

INSTANTIATE_TEST_SUITE_P(Table, SingletonRoots,
                         ::testing::Values(RootCase{true, "[PersistentSingletons]", true},
                                           RootCase{false, "[Singletons]", false}));

TEST_F(SingletonBehaviourTest, CreatesTheGameClassNamedAfterTheBase) {
    AbstractService* s = AbstractService::CreateIfDoesntExist<GameService>(true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Kind(), 7);
    // The name comes from the base through which it was requested, not from GameService.
    EXPECT_EQ(s->GetSceneObject()->GetName(), "[AbstractService]");
    // The second call must find the first object through the base and not create another.
    EXPECT_EQ(AbstractService::CreateIfDoesntExist<GameService>(true), s);
}

}  // namespace
