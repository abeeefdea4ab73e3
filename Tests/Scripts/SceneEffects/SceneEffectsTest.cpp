/*
 * Covers the effects pool, the particle manager that uses it, the raycaster disabler and the
 * quality rule. Effect templates come from JSON written to a temporary content folder; the manager
 * plays them on pooled instances, which go back to the pool when their particles have died. The
 * pool counts instances per template and drops those of an unloaded one, so the tests take care
 * over who still holds a reference to a template. The pool's destruction is deferred, so a Step
 * comes before a check that an object is gone.
 */
#include <gtest/gtest.h>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Pooling/ObjectPool.h"
#include "Kerno/GameplaySettings/GameplaySettingsManager.h"
#include "Kerno/Haptics/HapticsManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Scripts/SceneEffects/GraphicRaycasterForceDisabler.h"
#include "Scripts/SceneEffects/ParticleManager.h"
#include "Scripts/SceneEffects/QualityManager.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Kerno/GameplaySettings/KernoServicesFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

// A one-shot burst whose particles live `lifetime` seconds.
std::string Burst(double lifetime) {
    // Minimum and maximum lifetime are the same, so the moment a burst dies is known. With
    // playOnAwake off, an instance emits when it is told to play, not when the pool activates it.
    return R"({"Class": "Template", "Root": {"Name": "Dirt", "Components": [{"Class": "ParticleSystem",
      "main": {"duration": 0.1, "looping": false, "playOnAwake": false, "startLifetime": {"min": )" +
           std::to_string(lifetime) + R"(, "max": )" + std::to_string(lifetime) + R"(}},
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 5}]}}]}})";
}

class SceneEffectsTest : public TestSupport::RuntimeFixture {
protected:
    SceneEffectsTest() {
        assets().SetContentRoot(content.Root());
        content.Write("Resources/Effects/Short.json", Burst(0.25));
        content.Write("Resources/Effects/Long.json", Burst(0.75));
        // A root without components, for the case of an effect that has no ParticleSystem.
        content.Write("Resources/Effects/Empty.json", R"({"Class": "Template", "Root": {"Name": "Nothing"}})");
    }
    Engine::AssetDatabase& assets() { return runtime->GetService<Engine::AssetDatabase>(); }
    Engine::ObjectPool& pool() { return runtime->GetService<Engine::ObjectPool>(); }

    ContentTests::TempContent content;
};

TEST_F(SceneEffectsTest, PoolDropsTheParkedInstancesOfAnUnloadedTemplate) {
    // A Ref turns false once its object is destroyed, so it can be tested after the object has
    // gone, which a raw pointer could not.
    Engine::Ref<Engine::SceneObject> parked;
    {
        // The inner scope ends this reference. Were it still held, the unload below would find the
        // template in use and keep it.
        auto effect = assets().Load<Engine::Template>("Effects/Short");
        ASSERT_TRUE(effect);
        parked = pool().Get(effect.get());
        pool().Release(parked.Get());
        ASSERT_EQ(pool().CountFree(effect.get()), 1);
    }
    assets().UnloadUnusedAssets();  // a level's effects go when its scene goes
    auto reloaded = assets().Load<Engine::Template>("Effects/Short");
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(pool().CountFree(reloaded.get()), 0) << "a reloaded template is a new list, whatever its address";
    // This Get is also what makes the pool drop the old template's parked instance.
    Engine::SceneObject* fresh = pool().Get(reloaded.get());
    ASSERT_NE(fresh, nullptr);
    Step();  // deferred destruction
    EXPECT_FALSE(parked) << "the old template's parked instance would otherwise live for ever";
    pool().Release(fresh);
    EXPECT_EQ(pool().CountFree(reloaded.get()), 1);
}

TEST_F(SceneEffectsTest, PoolReusesReleasedInstancesAndNeverHandsOutADestroyedOne) {
    auto effect = assets().Load<Engine::Template>("Effects/Short");
    ASSERT_TRUE(effect);
    Engine::SceneObject* a = pool().Get(effect.get());
    Engine::SceneObject* b = pool().Get(effect.get());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    pool().Release(a);
    pool().Release(a);  // twice: still one free entry
    EXPECT_FALSE(a->IsActiveInHierarchy());
    EXPECT_EQ(pool().CountFree(effect.get()), 1);
    // Getting the same pointer back shows that the instance was reused and not built anew.
    EXPECT_EQ(pool().Get(effect.get()), a);
    EXPECT_TRUE(a->IsActiveInHierarchy());

    pool().Release(b);
    Engine::DestroyNow(b);  // destroyed while parked
    Engine::SceneObject* c = pool().Get(effect.get());
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsDestroyed());
    // Counts a, b and c: destroying b does not lower the number created.
    EXPECT_EQ(pool().CountCreated(effect.get()), 3);
}

// A level's effect template is unloaded with the level and read again by the next one: the
// instances parked for the old template go with it instead of piling up level after level, and
// one still out when it went is destroyed on its return rather than parked.
TEST_F(SceneEffectsTest, AnUnloadedTemplateTakesItsParkedInstancesWithIt) {
    // Taken after the first round, when the pool's lasting objects exist. Later rounds must come
    // back to the same count, so one instance left behind per level would show.
    std::size_t liveAfterFirst = 0;
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        auto effect = assets().Load<Engine::Template>("Effects/Short");
        ASSERT_TRUE(effect);
        Engine::SceneObject* parked = pool().Get(effect.get());
        Engine::SceneObject* out = pool().Get(effect.get());
        ASSERT_TRUE(parked && out);
        pool().Release(parked);
        EXPECT_EQ(pool().CountFree(effect.get()), 1);
        EXPECT_EQ(pool().CountCreated(effect.get()), 2) << "a template read again starts a list of its own";
        // Watches the object through a Ref, since the raw pointer may not be followed once the
        // release has destroyed it.
        const Engine::Ref<Engine::SceneObject> outRef(out);
        // Drops the test's own reference, so that the unload really removes the template while one
        // instance is parked and one is still out.
        effect.reset();
        assets().UnloadUnusedAssets();
        // The next Get, for another template, clears what the old one left parked.
        auto other = assets().Load<Engine::Template>("Effects/Long");
        pool().Release(pool().Get(other.get()));
        pool().Release(out);
        // Lets the deferred destruction happen before the objects are counted.
        Step();
        EXPECT_FALSE(outRef.IsAlive()) << "an instance of a gone template is destroyed on its return";
        if (level == 0) liveAfterFirst = Engine::ObjectTable::LiveCount();
    }
    EXPECT_EQ(Engine::ObjectTable::LiveCount(), liveAfterFirst);
}

TEST_F(SceneEffectsTest, EffectsPlayedInOneFrameReturnToThePoolEachWhenItDies) {
    // The startup hooks run before the manager's instance is asked for.
    runtime->RunStartupHooksOnce();
    auto shortEffect = assets().Load<Engine::Template>("Effects/Short");
    auto longEffect = assets().Load<Engine::Template>("Effects/Long");
    ParticleManager* manager = ParticleManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Both effects start in the same frame with different lifetimes, so returning them together,
    // or in the wrong order, would fail the checks below.
    Engine::ParticleSystem* first = manager->Play(shortEffect.get(), {1, 0, 2});
    Engine::ParticleSystem* second = manager->Play(longEffect.get(), {3, 0, 4});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(manager->CountLive(), 2u);
    Step(1);
    EXPECT_TRUE(first->IsAlive());
    Step(4);  // 0.5 s: the short burst is over, the long one is not
    EXPECT_EQ(pool().CountFree(shortEffect.get()), 1);
    EXPECT_EQ(pool().CountFree(longEffect.get()), 0);
    // Now 11 steps or 1.1 s have passed, beyond the long burst's 0.75 s.
    Step(6);
    EXPECT_EQ(pool().CountFree(longEffect.get()), 1);
    EXPECT_EQ(manager->CountLive(), 0u);
    // The next play reuses the returned instance.
    EXPECT_EQ(manager->Play(shortEffect.get(), {0, 0, 0}), first);
}

TEST_F(SceneEffectsTest, EffectWithoutParticlesIsAnErrorAndPlaysNothing) {
    runtime->RunStartupHooksOnce();
    TestSupport::LogCapture log;
    auto empty = assets().Load<Engine::Template>("Effects/Empty");
    // The failed play must leave no entry among the live effects, which the count below confirms.
    // The error names the template's root object, not its path.
    EXPECT_EQ(ParticleManager::Instance()->Play(empty.get(), {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains("ParticleManager: the effect template 'Nothing' has no ParticleSystem."));
    EXPECT_EQ(ParticleManager::Instance()->CountLive(), 0u);
    EXPECT_EQ(ParticleManager::Instance()->Play(nullptr, {0, 0, 0}), nullptr);
}

TEST_F(SceneEffectsTest, RaycastersFollowTheObservedCanvasOnlyWhenItChanges) {
    auto* popup = Engine::SceneObject::Create("Popup");
    auto* canvas = popup->AddComponent<Engine::Canvas>();
    auto* hud = Engine::SceneObject::Create("Hud");
    hud->AddComponent<Engine::Canvas>();
    auto* raycaster = hud->AddComponent<Engine::GraphicRaycaster>();
    auto* follower = Engine::SceneObject::Create("Follower");
    // Inactive until the observed canvas and the list are set, so the component does not start
    // without them.
    follower->SetActive(false);
    auto* disabler = follower->AddComponent<GraphicRaycasterForceDisabler>();
    disabler->ObservedCanvas = canvas;
    disabler->RaycastersToDisable = {raycaster};
    follower->SetActive(true);
    Step();
    EXPECT_TRUE(raycaster->IsEnabled()) << "no change yet";
    // Someone else switches the raycaster: while the canvas stays as it is, it is left alone.
    raycaster->SetEnabled(false);
    Step();
    EXPECT_FALSE(raycaster->IsEnabled());
    // The raycaster is already off, so this step mainly sets up the change back to enabled.
    canvas->SetEnabled(false);
    Step();
    EXPECT_FALSE(raycaster->IsEnabled());
    // A real change of the canvas wins over the earlier switch by someone else: the raycaster
    // comes on again.
    canvas->SetEnabled(true);
    Step();
    EXPECT_TRUE(raycaster->IsEnabled());
    raycaster->SetEnabled(false);
    canvas->SetEnabled(true);  // enabled again: no change
    Step();
    EXPECT_FALSE(raycaster->IsEnabled());
}

TEST(QualityRuleTest, LowEndBoundaries) {
    struct Case {
        int memory, width, height;
        bool lowEnd;
    } cases[] = {
        {2100, 1080, 1920, false}, {2099, 1080, 1920, true}, {2048, 1080, 1920, true}, {8000, 720, 1280, true},
        {8000, 1000, 1000, false}, {8000, 999, 2000, true},  {8000, 2000, 999, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QualityManager::IsLowEnd(c.memory, c.width, c.height), c.lowEnd) << c.memory << " " << c.width << "x" << c.height;
    }
}

class QualityManagerTest : public KernoTests::KernoServicesFixture {};

TEST_F(QualityManagerTest, LowEndDeviceGetsLowQualityAndHapticsOffAfterTheSettingsStart) {
    Engine::DeviceInfo& device = runtime->GetService<Engine::DeviceInfo>();
    // Set before Boot, since the quality is already checked right after it. 1500 is below the 2100
    // limit, so the resolution does not matter here.
    device.SetSystemMemoryMB(1500);
    Boot();
    EXPECT_EQ(device.GetQualityLevel(), 0);
    EXPECT_EQ(device.GetTargetFrameRate(), 30);
    Step(3);
    using Ombrix::Kerno::GameplaySettings::GameplaySettingsManager;
    // The settings manager applied the stored (on) state first; the switch-off came after it.
    EXPECT_FALSE(GameplaySettingsManager::Instance()->IsEnabled("HapticsManager"));
    // The default of -1 tells a missing key from a stored 0, so this proves that the switch-off
    // was saved.
    EXPECT_EQ(Store().GetInt("HapticsManager", -1), 0);
}

TEST_F(QualityManagerTest, CapableDeviceKeepsHaptics) {
    Engine::DeviceInfo& device = runtime->GetService<Engine::DeviceInfo>();
    // Both values are set because falling short in one is enough for low quality: 4096 is above
    // 2100 and the shorter side of 1080 is above 1000.
    device.SetSystemMemoryMB(4096);
    device.SetScreenResolution(1080, 1920);
    Boot();
    Step(3);
    EXPECT_EQ(device.GetQualityLevel(), 1);
    EXPECT_EQ(device.GetTargetFrameRate(), 60);
    EXPECT_TRUE(Ombrix::Kerno::GameplaySettings::GameplaySettingsManager::Instance()->IsEnabled("HapticsManager"));
}

}  // namespace
