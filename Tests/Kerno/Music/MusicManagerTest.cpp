/*
 * Tests how the music manager sets up its audio source and how the gameplay settings switch
 * controls it. A test changes the global MusicSettings first, then calls Boot, after which the
 * manager exists, and Step to run frames; playback starts in the first frame and not during Boot.
 * Results are read from the audio source, from the recorded audio events and from the captured
 * log, where MusicWarnings picks out the set-up warnings.
 */
#include "Kerno/Music/MusicManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Kerno/GameplaySettings/GameplaySettingsManager.h"
#include "Kerno/Music/MusicSettings.h"
#include "Tests/Kerno/GameplaySettings/KernoServicesFixture.h"

namespace {

using Kind = Engine::RecordingAudioBackend::Kind;
using Ombrix::Kerno::GameplaySettings::GameplaySettingsManager;
using Ombrix::Kerno::Music::MusicManager;
using Ombrix::Kerno::Music::MusicSettings;

constexpr const char* kNoClip = "MusicSettings::AudioClip is null. Set it if you want to hear some music";
constexpr const char* kNoVolume = "MusicSettings::MasterVolume is 0. If you are not hearing any music, this is why!";

class MusicTest : public KernoTests::KernoServicesFixture {
protected:
    std::vector<Engine::LogEntry> MusicWarnings() const {
        std::vector<Engine::LogEntry> out;
        for (const auto& e : log.Entries()) {
            // With position 0, rfind can match at the very start only, so this is a prefix test;
            // both warning texts above begin this way.
            if (e.level == Engine::LogLevel::Warning && e.message.rfind("MusicSettings::", 0) == 0) out.push_back(e);
        }
        return out;
    }

    // Two seconds long, which the loop check relies on.
    std::shared_ptr<Engine::AudioClip> track = Clip("theme", 2.0);
};

struct SetupCase {
    const char* name;
    bool hasClip;
    float volume;
    // The full list in the order logged; an empty one means that no set-up warning may appear.
    std::vector<std::string> warnings;
};

void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }

class MusicSetup : public MusicTest, public ::testing::WithParamInterface<SetupCase> {};

}  // namespace

TEST_P(MusicSetup, SourceIsPreparedAndProblemsWarnedOnce) {
    // Settings go in before Boot, since the source is compared with them right after it.
    MusicSettings* settings = MusicSettings::GlobalInstance();
    settings->audioClip = GetParam().hasClip ? track : nullptr;
    settings->masterVolume = GetParam().volume;
    Boot();
    MusicManager* manager = MusicManager::Instance();
    ASSERT_NE(manager, nullptr);
    Engine::AudioSource* source = manager->GetAudioSource();
    ASSERT_NE(source, nullptr);
    // Set-up must not leave a second source beside the one it prepared.
    EXPECT_EQ(manager->GetSceneObject()->GetComponents<Engine::AudioSource>().size(), 1u);
    EXPECT_EQ(source->GetClip(), settings->audioClip);
    EXPECT_FLOAT_EQ(source->GetVolume(), GetParam().volume);
    EXPECT_TRUE(source->GetLoop());
    EXPECT_FALSE(source->GetPlayOnCreate());
    EXPECT_FALSE(source->IsPlaying()) << "nothing plays before the settings are applied";
    // The extra frames would bring out a warning that is repeated per frame: the collected list
    // would then be longer than the expected one.
    Step(5);
    std::vector<std::string> warnings;
    for (const auto& e : MusicWarnings()) {
        warnings.push_back(e.message);
        EXPECT_EQ(e.contextId, manager->GetId());
    }
    EXPECT_EQ(warnings, GetParam().warnings);
}

// A volume of 0.001 must not be treated as silence, so that row expects no warning. With both
// problems present, the clip warning comes first.
INSTANTIATE_TEST_SUITE_P(Table, MusicSetup,
                         ::testing::Values(SetupCase{"clip_and_volume", true, 0.6f, {}},
                                           SetupCase{"no_clip", false, 1.0f, {kNoClip}},
                                           SetupCase{"silent", true, 0.0f, {kNoVolume}},
                                           SetupCase{"no_clip_silent", false, 0.0f, {kNoClip, kNoVolume}},
                                           SetupCase{"tiny_volume_is_not_zero", true, 0.001f, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicTest, StartsInTheFirstFrameAndTheSwitchPausesAndResumesTheSameTrack) {
    MusicSettings::GlobalInstance()->audioClip = track;
    Boot();
    Step();
    MusicManager* manager = MusicManager::Instance();
    EXPECT_TRUE(manager->GetAudioSource()->IsPlaying());
    Step(60);  // three seconds: the two-second track loops
    EXPECT_TRUE(manager->GetAudioSource()->IsPlaying());

    GameplaySettingsManager* settings = GameplaySettingsManager::Instance();
    settings->TurnOff(*manager, false);
    EXPECT_TRUE(manager->GetAudioSource()->IsPaused());
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Store().GetInt("MusicManager", -1), 0);
    settings->TurnOn(*manager, false);
    EXPECT_TRUE(manager->GetAudioSource()->IsPlaying());
    EXPECT_EQ(Store().GetInt("MusicManager", -1), 1);

    // The looping during those 60 frames must add no event of its own, and a stop followed by a
    // new start would show here as a second Start in place of Resume.
    std::vector<Kind> kinds;
    for (const auto& e : audio->GetEvents()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Start, Kind::Pause, Kind::Resume})) << "one track, paused and resumed";
}

TEST_F(MusicTest, MissingClipPlaysNothingAndDoesNotFail) {
    MusicSettings::GlobalInstance()->audioClip = nullptr;
    Boot();
    Step();
    MusicManager* manager = MusicManager::Instance();
    // Two toggles bring the switch back to where it began, so both directions run without a clip.
    GameplaySettingsManager::Instance()->Toggle(*manager, false);
    GameplaySettingsManager::Instance()->Toggle(*manager, false);
    EXPECT_FALSE(manager->GetAudioSource()->IsPlaying());
    EXPECT_TRUE(audio->GetEvents().empty());
    EXPECT_EQ(MusicWarnings().size(), 1u);
}

TEST_F(MusicTest, AManagerPlacedInASceneLaterRemovesItself) {
    // Without a clip the manager warns once as it sets up; a duplicate must not warn again.
    MusicSettings::GlobalInstance()->audioClip = nullptr;
    Boot();
    MusicManager* first = MusicManager::Instance();
    auto* placed = Engine::SceneObject::Create("Placed Music");
    placed->AddComponent<MusicManager>();
    // After this frame the duplicate component is gone, while the scene object it was placed on
    // stays and can still be asked for its components.
    Step();
    EXPECT_EQ(MusicManager::Instance(), first);
    EXPECT_EQ(placed->GetComponent<MusicManager>(), nullptr);
    EXPECT_EQ(MusicWarnings().size(), 1u) << "the duplicate does no set-up of its own";
}
