/*
 * Drives haptic records, the component and the manager through whole frames and checks what the
 * desktop device felt. Single taps reach the device at once, while a continuous record only sets
 * state in the manager, which then taps from frame to frame at the spacing the record gave. That
 * state is shared by the whole game: a later Play changes the spacing and a Stop from elsewhere
 * ends it. Tests therefore step the runtime before counting continuous taps.
 */
#include "Kerno/Haptics/HapticsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Kerno/GameplaySettings/GameplaySettingsManager.h"
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/Haptics/HapticComponent.h"
#include "Kerno/Haptics/HapticsSettings.h"
#include "Kerno/Haptics/VibratePermission.h"
#include "Tests/Kerno/GameplaySettings/KernoServicesFixture.h"

namespace {

using Engine::HapticPattern;
using Ombrix::Kerno::GameplaySettings::GameplaySettingsManager;
using Ombrix::Kerno::Haptics::Haptic;
using Ombrix::Kerno::Haptics::HapticComponent;
using Ombrix::Kerno::Haptics::HapticsManager;
using Ombrix::Kerno::Haptics::HapticsSettings;
using Ombrix::Kerno::Haptics::VibratePermission;

// Frames of 1/60 s, as on a phone.
class HapticsTest : public KernoTests::KernoServicesFixture {
protected:
    // At this frame length Step(60) is one second and Step(30) half a second, which the tap counts
    // below rely on.
    HapticsTest() : KernoServicesFixture(1.0 / 60.0) {}

    // Boots, runs one frame, then forgets what was felt and logged so far, so the counts in a test
    // cover only its own actions.
    void Start() {
        Boot();
        Step();
        haptics->ClearFelt();
        log.Clear();
    }

    HapticsManager& Manager() { return *HapticsManager::Instance(); }

    // The delay is in milliseconds: 200 gives taps 0.2 s apart.
    static Haptic Continuous(float delay) {
        Haptic h;
        h.oneTime = false;
        h.delay = delay;
        return h;
    }

    std::vector<double> TapTimes() const {
        std::vector<double> out;
        for (const auto& f : haptics->GetFelt()) out.push_back(f.time);
        return out;
    }
};

}  // namespace

TEST_F(HapticsTest, RecordDefaultsAreOneMediumTap) {
    const Haptic h;
    EXPECT_TRUE(h.oneTime);
    EXPECT_EQ(h.hapticType, HapticPattern::MediumImpact);
    EXPECT_FLOAT_EQ(h.delay, 200.0f);
    EXPECT_STREQ(Haptic::modeList[1].first, "Continous");
}

TEST_F(HapticsTest, CreationPreparesTheHapticEngineAndDestructionReleasesIt) {
    // Switched off first, so that finding the device active after Boot can only be the work of
    // startup.
    haptics->SetActive(false);
    Boot();
    EXPECT_TRUE(haptics->IsInitialized());
    EXPECT_TRUE(haptics->IsActive()) << "the manager switches the device on";
    Engine::DestroyNow(Manager().GetSceneObject());
    EXPECT_FALSE(haptics->IsInitialized());
}

TEST_F(HapticsTest, OneTimeTapPerPlayAndItsStopEndsAnyBuzz) {
    Start();
    HapticComponent* button = Engine::SceneObject::Create("Button")->AddComponent<HapticComponent>();
    Haptic digging = Continuous(200.0f);
    digging.Play();
    EXPECT_TRUE(Manager().IsPlayingContinuous());
    button->Play();
    button->Play();
    button->Stop();
    EXPECT_FALSE(Manager().IsPlayingContinuous()) << "any Stop ends the one buzz of the game";
    // The two taps are the button's. The digging buzz adds none, because no frame ran between its
    // Play and the Stop.
    EXPECT_EQ(haptics->GetFeltPatterns(), (std::vector<HapticPattern>{HapticPattern::MediumImpact, HapticPattern::MediumImpact}));
    // Half a second is longer than two delays of 0.2 s, so a buzz still running would show up as
    // extra taps.
    Step(30);
    EXPECT_EQ(haptics->GetFelt().size(), 2u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error) + log.Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(HapticsTest, ContinuousTapsAreSpacedByTheDelayInGameTime) {
    Start();
    Step(60);  // a second in, so the first tap comes at once
    const double startedAt = Engine::Time::State().time;
    Continuous(200.0f).Play();
    Step(120);  // two seconds
    const std::vector<double> taps = TapTimes();
    // A tap lands on a frame, so a gap lies between 0.2 s and 0.2 + 1/60, about 0.217 s. Two
    // seconds then hold at least 2 / 0.217, or nine taps, and at most ten gaps plus the first tap,
    // eleven.
    ASSERT_GE(taps.size(), 9u);
    EXPECT_LE(taps.size(), 11u);
    EXPECT_NEAR(taps[0], startedAt + 1.0 / 60.0, 1e-6) << "the first tap comes on the very next frame";
    for (std::size_t i = 1; i < taps.size(); ++i) {
        EXPECT_GT(taps[i] - taps[i - 1], 0.2 - 1e-6) << "tap " << i;
        EXPECT_LE(taps[i] - taps[i - 1], 0.2 + 1.0 / 60.0 + 1e-6) << "tap " << i << " came late";
    }
    // Continuous taps take their pattern from the settings, not from the record, whose own default
    // is MediumImpact.
    for (HapticPattern p : haptics->GetFeltPatterns()) EXPECT_EQ(p, HapticPattern::LightImpact);

    haptics->ClearFelt();
    Engine::Time::SetTimeScale(0.0f);
    // Frames still run here; only game time stops, so the spacing cannot be counted in frames.
    Step(120);
    EXPECT_TRUE(haptics->GetFelt().empty()) << "no taps while game time stands still";
}

TEST_F(HapticsTest, TheLaterContinuousRecordSetsTheSpacingAndEitherStops) {
    Start();
    Step(60);
    log.Clear();
    Haptic slow = Continuous(500.0f);
    Haptic fast = Continuous(100.0f);
    slow.Play();
    fast.Play();
    EXPECT_FLOAT_EQ(Manager().GetContinuousDelay(), 100.0f);
    Step(60);
    EXPECT_GE(haptics->GetFelt().size(), 8u) << "about ten taps a second";
    // The record that did not set the current spacing can still stop the buzz, since there is only
    // one.
    slow.Stop();
    haptics->ClearFelt();
    Step(60);
    EXPECT_TRUE(haptics->GetFelt().empty());
    // Stopping again when nothing runs logs nothing, just as the second Play above logged no
    // second start.
    fast.Stop();
    // The buzz is two info lines however long it runs; its taps are debug lines.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Info), (std::vector<std::string>{"Continuous haptic started", "Continuous haptic stopped"}));
    EXPECT_GE(log.Count(Engine::LogLevel::Debug), 8u);
}

TEST_F(HapticsTest, SettingOffSilencesTapsAndOnBringsTheRunningBuzzBack) {
    Start();
    Step(60);
    GameplaySettingsManager* settings = GameplaySettingsManager::Instance();
    settings->TurnOff(Manager(), false);
    EXPECT_FALSE(haptics->IsActive());
    Haptic tap;
    tap.Play();
    // Played while the setting is off: no tap is felt, but the manager remembers the buzz and
    // resumes it later.
    Continuous(100.0f).Play();
    Step(30);
    EXPECT_TRUE(haptics->GetFelt().empty());
    EXPECT_TRUE(Manager().IsPlayingContinuous()) << "the switch leaves the buzz state alone";
    settings->TurnOn(Manager(), false);
    Step(30);
    // With gaps of at most 0.1 + 1/60 s, half a second has room for four taps.
    EXPECT_GE(haptics->GetFelt().size(), 4u) << "taps are felt again without a new Play";
}

TEST_F(HapticsTest, PlainVibrationFallbackIsForSingleTapsOnly) {
    HapticsSettings::GlobalInstance()->defaultToRegularVibrate = true;
    Start();
    haptics->SetSupportsPatterns(false);
    Step(60);
    Haptic tap;
    tap.Play();
    ASSERT_EQ(haptics->GetFelt().size(), 1u);
    EXPECT_TRUE(haptics->GetFelt()[0].vibration);
    Continuous(100.0f).Play();
    Step(60);
    // The one entry is still the single tap from before; a second of continuous play added
    // nothing.
    EXPECT_EQ(haptics->GetFelt().size(), 1u) << "continuous taps never fall back";
}

TEST_F(HapticsTest, ContinuousPatternComesFromTheSettings) {
    HapticsSettings::GlobalInstance()->continuousHapticType = HapticPattern::RigidImpact;
    Start();
    Step(60);
    Continuous(300.0f).Play();
    // The first tap comes within these two frames and the next is 0.3 s away, so exactly one is
    // expected.
    Step(2);
    EXPECT_EQ(haptics->GetFeltPatterns(), (std::vector<HapticPattern>{HapticPattern::RigidImpact}));
}

TEST_F(HapticsTest, VibratePermissionVibratesOnlyWhenItsFlagIsSet) {
    Start();
    auto* holder = Engine::SceneObject::Create("Permission");
    // Kept inactive while the components are added, so the flag is set before switching the holder
    // on triggers them. Of the two components only the flagged one vibrates, hence one entry.
    holder->SetActive(false);
    holder->AddComponent<VibratePermission>();
    auto* set = holder->AddComponent<VibratePermission>();
    set->dummyBoolean = true;
    holder->SetActive(true);
    ASSERT_EQ(haptics->GetFelt().size(), 1u);
    EXPECT_TRUE(haptics->GetFelt()[0].vibration);
}
