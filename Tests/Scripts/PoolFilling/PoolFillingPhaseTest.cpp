#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Corvel/Levels/ILevelController.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Pool/PoolController.h"
#include "Scripts/PoolFilling/PoolFillingController.h"
#include "Scripts/PoolFilling/PoolFillingPhase.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

// Stands in for the level controller: the phase only ever asks it to complete the phase.
class CompletionCounter : public Ombrix::Corvel::Levels::ILevelController {
public:
    int completions = 0;
    Ombrix::Kerno::BB::Blackboard bb;

    void CompletePhase() override { ++completions; }
    Engine::SceneObject* InstantiateSubjectObject(const Engine::SceneObject&) override { return nullptr; }
    void PlaceSubject(Engine::SceneObject&) override {}
    Ombrix::Kerno::BB::Blackboard& GetLevelBlackboard() override { return bb; }
    int GetCurrentGlobalLevelIndex() const override { return 0; }
    int GetDisplayableCurrentDay() const override { return 1; }
    int GetDisplayableCurrentLevel() const override { return 1; }
    int GetCurrentLevelInDayIndex() const override { return 0; }
    int GetCurrentDayIndex() const override { return 0; }
    Ombrix::Corvel::Levels::BasePhase* GetCurrentPhase() const override { return nullptr; }
    std::string GetCurrentLevelId() const override { return "Level_0"; }
    void LoadLevel(const Ombrix::Corvel::Levels::Level*, bool) override {}
    void RestartLevel() override {}
    void CompleteLevel(bool) override {}
};

// Steps of 1/8 s; each pool rises for 0.5 s without delay.
class PoolFillingPhaseTest : public TestSupport::RuntimeFixture {
protected:
    PoolFillingPhaseTest() : RuntimeFixture(0.125) {
        settings->fillTime = 0.5f;
        settings->fillStartYPos = -2.0f;
        settings->fillEndYPos = 0.0f;
        phase = Engine::SceneObject::Create("PoolFilling")->AddComponent<PoolFillingPhase>();
        phase->SetBB(&level.bb);
        phase->SetLvlC(&level);
    }

    PoolController* MakePool(const std::string& name) {
        Engine::SceneObject* root = Engine::SceneObject::Create(name);
        Engine::SceneObject* water = Engine::SceneObject::Create("Water", root);
        water->SetActive(false);
        auto* filling = root->AddComponent<PoolFillingController>();
        filling->fillSettings = settings;
        filling->poolWaterPlane = water;
        auto* pool = root->AddComponent<PoolController>();
        pool->PoolFillingController = filling;
        return pool;
    }
    // What a level set-up does to the phase: a fresh blackboard with the new pool, then the reset.
    void SetUpLevelWith(PoolController* pool) {
        level.bb.ResetBlackboard();
        level.bb.Add(pool);
        phase->ResetPhase();
    }
    void Enter() { phase->StartRoutine(phase->Enter()); }
    static float WaterY(PoolController* pool) {
        return pool->PoolFillingController->poolWaterPlane->GetTransform()->GetLocalPosition().y;
    }

    std::shared_ptr<PoolFillingSettings> settings = std::make_shared<PoolFillingSettings>();
    CompletionCounter level;
    PoolFillingPhase* phase = nullptr;
};

TEST_F(PoolFillingPhaseTest, FullPoolCompletesThePhaseOnce) {
    PoolController* pool = MakePool("Pool");
    SetUpLevelWith(pool);
    Enter();
    Step(4);
    EXPECT_EQ(level.completions, 0);
    Step(1);
    EXPECT_EQ(level.completions, 1);
    EXPECT_FLOAT_EQ(WaterY(pool), 0.0f);
    pool->PoolFillingController->FillPool();  // after the phase: nobody listens any more
    phase->StartRoutine(phase->Exit());
    Step(10);
    EXPECT_EQ(level.completions, 1);
}

// A fill of no time ends before the phase has entered, when the controller would refuse the
// completion: the phase completes as soon as it has entered, once.
TEST_F(PoolFillingPhaseTest, AnInstantFillCompletesOnceThePhaseHasEntered) {
    settings->fillTime = 0.0f;
    settings->fillDelay = 0.0f;
    PoolController* pool = MakePool("Pool");
    SetUpLevelWith(pool);
    Enter();
    int frames = 0;
    for (; frames < 10 && !phase->GetHasEnteredPhase(); ++frames) {
        EXPECT_EQ(level.completions, 0) << "completed during the phase change, frame " << frames;
        Step();
    }
    ASSERT_TRUE(phase->GetHasEnteredPhase());
    EXPECT_FLOAT_EQ(WaterY(pool), 0.0f);
    Step();
    EXPECT_EQ(level.completions, 1);
    Step(5);
    EXPECT_EQ(level.completions, 1);
}

// A new level set up while the water still rises: the old rise must neither go on moving the old
// plane nor complete the phase of the next play, though the blackboard already names the new pool.
TEST_F(PoolFillingPhaseTest, SetUpDuringTheRiseStopsTheOldRiseForGood) {
    PoolController* oldPool = MakePool("OldPool");
    SetUpLevelWith(oldPool);
    Enter();
    Step(3);
    const float stoppedAt = WaterY(oldPool);
    ASSERT_GT(stoppedAt, -2.0f);

    PoolController* newPool = MakePool("NewPool");
    SetUpLevelWith(newPool);
    EXPECT_FALSE(oldPool->PoolFillingController->IsFilling());
    const Engine::Ref<PoolController> oldRef(oldPool);
    Engine::Destroy(oldPool->GetSceneObject());
    Step(1);
    EXPECT_FALSE(oldRef.IsAlive());
    Step(10);
    EXPECT_EQ(level.completions, 0);

    Enter();
    Step(6);
    EXPECT_EQ(level.completions, 1);
    EXPECT_FLOAT_EQ(WaterY(newPool), 0.0f);
}

TEST_F(PoolFillingPhaseTest, PoolWithoutFillingIsReported) {
    TestSupport::LogCapture log;
    auto* pool = Engine::SceneObject::Create("Bare")->AddComponent<PoolController>();
    SetUpLevelWith(pool);
    Enter();
    level.bb.ResetBlackboard();
    phase->ResetPhase();
    Enter();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"PoolFillingPhase: the pool model has no PoolFillingController.",
                                        "PoolFillingPhase found no PoolController on the blackboard."}));
}

}  // namespace
