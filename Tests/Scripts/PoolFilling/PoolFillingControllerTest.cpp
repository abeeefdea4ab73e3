/*
 * Drives a PoolFillingController through a fill frame by frame and checks the water's height, the
 * filled event, the haptic and the leftover tweens. The fixture builds a pool with a hidden water
 * plane and counts OnPoolFilled in filledCount. Each test starts with FillPool and then ends the
 * rise in its own way: by completion, StopFilling, destruction, a second fill or a missing part.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenManager.h"
#include "Kerno/Haptics/HapticsManager.h"
#include "Scripts/PoolFilling/PoolFillingController.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

// Steps of 1/8 s: a rise of 0.5 s after a 0.25 s delay ends 6 frames after the frame it starts in.
class PoolFillingControllerTest : public TestSupport::RuntimeFixture {
protected:
    // The time step and the fill times are exact in binary, so frame counts don't drift through
    // rounding. The plane starts at (1, 5, 3) so that a test can see FillPool move it to x and z
    // zero as well as to the start height.
    PoolFillingControllerTest() : RuntimeFixture(0.125) {
        settings->fillTime = 0.5f;
        settings->fillDelay = 0.25f;
        settings->fillStartYPos = -2.0f;
        settings->fillEndYPos = -0.25f;
        settings->fillEase = Engine::Ease::Linear;
        settings->poolFillingHaptic.oneTime = false;
        pool = Engine::SceneObject::Create("Pool");
        water = Engine::SceneObject::Create("Water", pool);
        water->GetTransform()->SetLocalPosition({1.0f, 5.0f, 3.0f});
        water->SetActive(false);
        filling = pool->AddComponent<PoolFillingController>();
        filling->fillSettings = settings;
        filling->poolWaterPlane = water;
        filling->OnPoolFilled.AddListener([this] { ++filledCount; });
    }
    // Reads through a raw pointer, so it must not be called once the water is destroyed.
    float WaterY() const { return water->GetTransform()->GetLocalPosition().y; }

    std::shared_ptr<PoolFillingSettings> settings = std::make_shared<PoolFillingSettings>();
    Engine::SceneObject* pool = nullptr;
    Engine::SceneObject* water = nullptr;
    PoolFillingController* filling = nullptr;
    int filledCount = 0;
};

TEST_F(PoolFillingControllerTest, WaterRisesFromStartToEndThenRaisesFilledOnce) {
    filling->FillPool();
    EXPECT_TRUE(water->IsActiveSelf());
    EXPECT_EQ(water->GetTransform()->GetLocalPosition(), glm::vec3(0.0f, -2.0f, 0.0f));

    Step(3);  // start step, then the delay
    EXPECT_FLOAT_EQ(WaterY(), -2.0f);
    // Three of the four rising frames: -2 + 0.75 * 1.75 = -0.6875, still short of the end.
    Step(3);
    EXPECT_GT(WaterY(), -2.0f);
    EXPECT_LT(WaterY(), -0.25f);
    EXPECT_EQ(filledCount, 0);
    Step(1);
    EXPECT_FLOAT_EQ(WaterY(), -0.25f);
    EXPECT_EQ(filledCount, 1);
    EXPECT_FALSE(filling->IsFilling());
    Step(5);
    EXPECT_EQ(filledCount, 1);
}

TEST_F(PoolFillingControllerTest, HapticBuzzesWhileTheWaterRises) {
    auto* haptics = Ombrix::Kerno::Haptics::HapticsManager::CreateIfDoesntExist(true);
    filling->FillPool();
    EXPECT_TRUE(haptics->IsPlayingContinuous());
    Step(6);
    EXPECT_TRUE(haptics->IsPlayingContinuous());
    Step(1);
    EXPECT_EQ(filledCount, 1);
    EXPECT_FALSE(haptics->IsPlayingContinuous());

    // The first fill ended by itself; this one is cut off, and the haptic has to stop in that case
    // too.
    filling->FillPool();
    Step(2);
    filling->StopFilling();
    EXPECT_FALSE(haptics->IsPlayingContinuous());
}

TEST_F(PoolFillingControllerTest, StoppedRiseNeverCompletes) {
    filling->FillPool();
    // One start frame, two of delay and one of rising, so the water is a quarter of the way up at
    // -1.5625.
    Step(4);
    const float stoppedAt = WaterY();
    filling->StopFilling();
    Step(10);
    EXPECT_FLOAT_EQ(WaterY(), stoppedAt);
    EXPECT_EQ(filledCount, 0);
    // The tween must be gone, not just paused.
    EXPECT_EQ(Engine::TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(PoolFillingControllerTest, DestroyedPoolEndsTheRiseQuietly) {
    filling->FillPool();
    Step(4);
    // The water is a child of the pool and goes with it, so the heights can't be read afterwards.
    Engine::Destroy(pool);
    Step(10);  // the sanitizer build catches any touch of the deleted plane
    EXPECT_EQ(filledCount, 0);
    EXPECT_EQ(Engine::TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(PoolFillingControllerTest, DestroyedWaterPlaneAloneEndsTheRiseQuietly) {
    filling->FillPool();
    Step(4);
    // Here the controller outlives its plane, so it can still be asked whether it is filling.
    Engine::DestroyNow(water);
    Step(10);
    EXPECT_EQ(filledCount, 0);
    EXPECT_FALSE(filling->IsFilling());
}

TEST_F(PoolFillingControllerTest, SecondFillRestartsFromTheStartHeight) {
    filling->FillPool();
    // One frame before the first rise would complete. If the second FillPool left it running, it
    // would raise the event too and the count would be 2.
    Step(6);
    filling->FillPool();
    EXPECT_FLOAT_EQ(WaterY(), -2.0f);
    Step(8);
    EXPECT_EQ(filledCount, 1);
}

TEST_F(PoolFillingControllerTest, MissingPiecesAreReported) {
    TestSupport::LogCapture log;
    filling->poolWaterPlane.Reset();
    filling->FillPool();
    // The plane is still missing here, yet the error expected names only the settings: they are
    // checked first, and each call reports one problem.
    filling->fillSettings.reset();
    filling->FillPool();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"PoolFillingController has no poolWaterPlane; the pool cannot fill.",
                                        "PoolFillingController has no fillSettings; the pool cannot fill."}));
}

}  // namespace
