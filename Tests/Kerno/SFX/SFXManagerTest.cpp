/*
 * Exercises the pooled sound effect player from boot to stop. Tests boot the services, step one
 * frame so that the gameplay settings are in force, then play effects through the manager directly
 * or through an SFXPlay record, and read the result from the manager's channels, the recorded
 * audio events and the captured log. Settings that must shape the pool or the master volume are
 * written before the boot. Time moves only when a test steps frames, so a clip ends at a known
 * step. Parameter tables cover the choice of channel and the random spread of volume and pitch.
 */
#include "Kerno/SFX/SFXManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Kerno/GameplaySettings/GameplaySettingsManager.h"
#include "Kerno/SFX/SFXComponent.h"
#include "Kerno/SFX/SFXPlay.h"
#include "Kerno/SFX/SFXSettings.h"
#include "Tests/Kerno/GameplaySettings/KernoServicesFixture.h"

namespace {

using Ombrix::Kerno::GameplaySettings::GameplaySettingsManager;
using Ombrix::Kerno::SFX::SFXClip;
using Ombrix::Kerno::SFX::SFXComponent;
using Ombrix::Kerno::SFX::SFXManager;
using Ombrix::Kerno::SFX::SFXPlay;
using Ombrix::Kerno::SFX::SFXSettings;

// Compared with the logged error as a whole string, so it has to match the manager's text letter
// for letter.
constexpr const char* kPoolFull = "All audio channels playing. Skiping playing sound";

// The fixture's clips are built with the test object, before any boot, so a test can wrap them in
// effects at any point.
class SFXTest : public KernoTests::KernoServicesFixture {
protected:
    // Boots the services and lets the gameplay settings manager start.
    void Start() {
        Boot();
        // One frame is needed because effects stay silent until the settings manager has started.
        Step();
        // Log and events are emptied last, so later checks for an exact list or an empty one see
        // only what the test itself caused.
        log.Clear();
        audio->ClearEvents();
    }

    SFXManager& Manager() { return *SFXManager::Instance(); }

    // Accepts a null clip, which the test for absent data relies on. Tests hand the manager a raw
    // pointer from the result, so they keep the shared pointer in a local for as long as they play
    // it.
    static std::shared_ptr<SFXClip> Sfx(std::shared_ptr<Engine::AudioClip> clip, float volume = 1.0f, bool loop = false) {
        auto sfx = std::make_shared<SFXClip>();
        sfx->Clip = std::move(clip);
        sfx->Volume = volume;
        sfx->Loop = loop;
        return sfx;
    }

    // 1-based numbers of the channels playing `clip`.
    std::vector<int> ChannelsPlaying(const Engine::AudioClip* clip) {
        std::vector<int> out;
        for (std::size_t i = 0; i < Manager().soundChannels.size(); ++i) {
            const auto& c = Manager().soundChannels[i];
            // Clips are matched by object and not by name, and a channel counts only while it
            // sounds. Index 0 is reported as 1, in line with the channel names.
            if (c->IsPlaying() && c->GetClip().get() == clip) out.push_back(static_cast<int>(i) + 1);
        }
        return out;
    }

    // Thirty seconds outlasts the stepping in these tests, so a channel given this clip stays busy
    // until it is stopped.
    std::shared_ptr<Engine::AudioClip> longClip = Clip("long", 30.0);
    // At 0.05 s a frame this clip is still sounding after two steps (0.10 s) and over after three
    // (0.15 s).
    std::shared_ptr<Engine::AudioClip> shortClip = Clip("short", 0.12);
};

}  // namespace

TEST_F(SFXTest, PoolOfChannelsIsBuiltOnceUnderTheManager) {
    Boot();
    SFXManager* manager = SFXManager::Instance();
    ASSERT_NE(manager, nullptr);
    Engine::SceneObject* object = manager->GetSceneObject();
    EXPECT_EQ(object->GetName(), "[SFXManager]");
    EXPECT_EQ(object->GetParent()->GetName(), "[PersistentSingletons]");
    // An assertion that ends the test here keeps the loop below from indexing past a shorter pool.
    ASSERT_EQ(manager->soundChannels.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        Engine::AudioSource* channel = manager->soundChannels[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(channel->GetSceneObject()->GetName(), "Sound Channel " + std::to_string(i + 1));
        EXPECT_EQ(channel->GetSceneObject()->GetParent(), object);
        EXPECT_FALSE(channel->GetPlayOnCreate());
    }
}

TEST_F(SFXTest, ChannelCountComesFromTheSettings) {
    // Has to come before the boot, because the channels are created while the manager starts up.
    SFXSettings::GlobalInstance()->soundChannelCount = 3;
    Boot();
    EXPECT_EQ(SFXManager::Instance()->soundChannels.size(), 3u);
    // The channels are the manager's only children, so both counts agree.
    EXPECT_EQ(SFXManager::Instance()->GetSceneObject()->GetChildCount(), 3u);
}

TEST_F(SFXTest, SilentUntilTheGameplaySettingsAreLoaded) {
    Boot();
    auto sfx = Sfx(longClip);
    // Boot alone runs no frame, so this play must be dropped without starting a source.
    Manager().PlaySFX(sfx.get(), nullptr);
    EXPECT_TRUE(audio->GetEvents().empty()) << "the settings manager starts in the first frame";
    Step();
    Manager().PlaySFX(sfx.get(), nullptr);
    // The dropped play left nothing behind: the first audible one still gets channel 1.
    EXPECT_EQ(ChannelsPlaying(longClip.get()), (std::vector<int>{1}));
}

// One row of the channel choice table. The busy list may have gaps, as in 1, 3, 5, which plain
// repeated playing would not produce.
struct IdleCase {
    std::vector<int> busy;  // 1-based channels already playing
    int expected;           // channel the next effect takes; 0: dropped
};

void PrintTo(const IdleCase& c, std::ostream* os) {
    *os << "busy {";
    for (int b : c.busy) *os << b << " ";
    *os << "}";
}

class SFXIdleChannel : public SFXTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(SFXIdleChannel, LowestNumberedIdleChannelIsTaken) {
    Start();
    // Channels are occupied directly and not through PlaySFX, which would fill them from the
    // lowest number and could not leave channel 1 idle while 2 and 3 play.
    for (int b : GetParam().busy) {
        auto& channel = Manager().soundChannels[static_cast<std::size_t>(b - 1)];
        channel->SetClip(longClip);
        channel->Play();
    }
    // A clip of its own lets the new effect be told apart from the ones that fill the pool.
    auto clip = Clip("next", 1.0);
    auto sfx = Sfx(clip);
    Manager().PlaySFX(sfx.get(), nullptr);
    // With all ten channels busy the effect is dropped with exactly one error, and the ten long
    // clips must still be sounding.
    if (GetParam().expected == 0) {
        EXPECT_TRUE(ChannelsPlaying(clip.get()).empty());
        EXPECT_EQ(Errors(), (std::vector<std::string>{kPoolFull}));
        EXPECT_EQ(ChannelsPlaying(longClip.get()).size(), 10u) << "no playing channel is interrupted";
    } else {
        EXPECT_EQ(ChannelsPlaying(clip.get()), (std::vector<int>{GetParam().expected}));
        EXPECT_TRUE(Errors().empty());
    }
}

// With 2 and 3 busy the answer is 1, and with 1, 3 and 5 busy it is 2: the scan looks for the
// first gap, not for the channel after the highest busy one. The last row fills the default pool
// of ten and expects a drop.
INSTANTIATE_TEST_SUITE_P(Table, SFXIdleChannel,
                         ::testing::Values(IdleCase{{}, 1}, IdleCase{{1}, 2}, IdleCase{{1, 2, 3}, 4}, IdleCase{{2, 3}, 1},
                                           IdleCase{{1, 3, 5}, 2}, IdleCase{{1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
                                           IdleCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0}));

TEST_F(SFXTest, FullPoolDropsAndTheNextEffectTakesTheFirstChannelToFinish) {
    Start();
    auto longSfx = Sfx(longClip);
    auto shortSfx = Sfx(shortClip);
    // Nine long plays fill channels 1 to 9 in order, which leaves channel 10 for the short clip.
    for (int i = 0; i < 9; ++i) Manager().PlaySFX(longSfx.get(), nullptr);
    Manager().PlaySFX(shortSfx.get(), nullptr);  // channel 10, ends after 0.12 s
    // The eleventh play finds no idle channel and is dropped; it is not queued for later.
    Manager().PlaySFX(longSfx.get(), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{kPoolFull}));
    EXPECT_EQ(log.Entries().back().contextId, Manager().GetId()) << "the manager is the line's context";
    // Past the 0.12 s of the short clip, so channel 10 is the only idle one.
    Step(3);  // 0.15 s
    // Removes the earlier pool error, so the last check speaks for the new play alone.
    log.Clear();
    auto next = Clip("next", 1.0);
    auto nextSfx = Sfx(next);
    Manager().PlaySFX(nextSfx.get(), nullptr);
    EXPECT_EQ(ChannelsPlaying(next.get()), (std::vector<int>{10}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SFXTest, AbsentDataAndZeroVolumeTakeNoChannelAndSayNothing) {
    Start();
    auto zero = Sfx(longClip, 0.0f);
    // Variation is added to the base volume, so a draw could reach 0.2 here. The effect must still
    // be skipped, which shows that the base volume of 0 decides.
    zero->VolumeVariation = 0.2f;
    auto noClip = Sfx(nullptr);
    Manager().PlaySFX(zero.get(), nullptr);
    Manager().PlaySFX(noClip.get(), nullptr);
    Manager().PlaySFX(nullptr, nullptr);
    // A record without an effect has to accept Play and IsPlaying quietly.
    SFXPlay empty;
    empty.Play();
    EXPECT_TRUE(audio->GetEvents().empty());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(empty.IsPlaying());
}

// The expected bounds are (volume - variation) * master and (volume + variation) * master; the
// master volume does not touch the pitch. For volume 0.7, variation 0.1 and master 0.8 that gives
// 0.6 * 0.8 = 0.48 to 0.8 * 0.8 = 0.64.
struct VariationCase {
    float volume, volumeVariation, masterVolume, pitch, pitchVariation;
    float volumeLow, volumeHigh, pitchLow, pitchHigh;
};

void PrintTo(const VariationCase& c, std::ostream* os) {
    *os << "volume " << c.volume << "+-" << c.volumeVariation << " x" << c.masterVolume << ", pitch " << c.pitch << "+-"
        << c.pitchVariation;
}

class SFXVariation : public SFXTest, public ::testing::WithParamInterface<VariationCase> {};

TEST_P(SFXVariation, ChannelVolumeAndPitchStayInTheirRangesAndFillThem) {
    const VariationCase& c = GetParam();
    SFXSettings::GlobalInstance()->masterVolume = c.masterVolume;
    Start();
    // A fixed seed makes the 400 draws repeat from run to run, so the check on how far they spread
    // cannot fail by chance.
    Manager().SetRandomSeed(20261223);
    auto sfx = Sfx(shortClip, c.volume);
    sfx->VolumeVariation = c.volumeVariation;
    sfx->Pitch = c.pitch;
    sfx->PitchVariation = c.pitchVariation;
    std::vector<float> volumes, pitches;
    for (int i = 0; i < 400; ++i) {
        Manager().PlaySFX(sfx.get(), nullptr);
        // Channel 1 serves each play because the loop stops it before the next one. Without that
        // Stop the pool would fill up and this channel would keep its first values.
        auto& channel = Manager().soundChannels[0];
        volumes.push_back(channel->GetVolume());
        pitches.push_back(channel->GetPitch());
        channel->Stop();
    }
    const auto [vMin, vMax] = std::minmax_element(volumes.begin(), volumes.end());
    const auto [pMin, pMax] = std::minmax_element(pitches.begin(), pitches.end());
    // Allows for float rounding at the ends of the range, as in 0.7 - 0.1.
    const float eps = 1e-5f;
    EXPECT_GE(*vMin, c.volumeLow - eps);
    EXPECT_LE(*vMax, c.volumeHigh + eps);
    EXPECT_GE(*pMin, c.pitchLow - eps);
    EXPECT_LE(*pMax, c.pitchHigh + eps);
    // Uniform draws over 400 tries reach close to both ends.
    EXPECT_GE(*vMax - *vMin, 0.95f * (c.volumeHigh - c.volumeLow));
    // For pitch 1.5 +- 0.2 the draws must span at least 0.95 * 0.4 = 0.38. A row without variation
    // asks for a span of 0, which equal draws satisfy.
    EXPECT_GE(*pMax - *pMin, 0.95f * (c.pitchHigh - c.pitchLow));
}

// The first two rows differ only in master volume, which halves 0.8-1.2 to 0.4-0.6. The third
// varies the pitch alone, and the fourth varies both under a master volume of 0.8.
INSTANTIATE_TEST_SUITE_P(Table, SFXVariation,
                         ::testing::Values(VariationCase{1.0f, 0.2f, 1.0f, 1.0f, 0.0f, 0.8f, 1.2f, 1.0f, 1.0f},
                                           VariationCase{1.0f, 0.2f, 0.5f, 1.0f, 0.0f, 0.4f, 0.6f, 1.0f, 1.0f},
                                           VariationCase{0.5f, 0.0f, 1.0f, 1.5f, 0.2f, 0.5f, 0.5f, 1.3f, 1.7f},
                                           VariationCase{0.7f, 0.1f, 0.8f, 0.9f, 0.1f, 0.48f, 0.64f, 0.8f, 1.0f}));

namespace {

// Volumes and pitches of five plays of a varying effect.
std::vector<float> VariedDraws(SFXManager& manager, const std::shared_ptr<Engine::AudioClip>& clip) {
    // The result alternates volume and pitch, ten numbers in all, so comparing two results also
    // compares the order of the draws.
    auto sfx = std::make_shared<SFXClip>();
    sfx->Clip = clip;
    sfx->VolumeVariation = 0.2f;
    sfx->PitchVariation = 0.2f;
    std::vector<float> out;
    for (int i = 0; i < 5; ++i) {
        manager.PlaySFX(sfx.get(), nullptr);
        out.push_back(manager.soundChannels[0]->GetVolume());
        out.push_back(manager.soundChannels[0]->GetPitch());
        // Frees channel 1 for the next round, which reads its values from there again.
        manager.soundChannels[0]->Stop();
    }
    return out;
}

}  // namespace

TEST_F(SFXTest, SameSeedSameVariation) {
    // Seeds again before each batch, so equal seeds must give equal draws even though the manager
    // has already drawn numbers.
    auto draws = [this](std::uint32_t seed) {
        Manager().SetRandomSeed(seed);
        return VariedDraws(Manager(), shortClip);
    };
    Start();
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST_F(SFXTest, TheGameSeedDecidesTheVariationOfAFreshRun) {
    // Starts a new runtime for each run and never calls SetRandomSeed, so the variation can only
    // follow from the runtime's seed.
    auto run = [this](std::uint64_t seed) {
        StartRuntime(seed);
        Start();
        return VariedDraws(Manager(), shortClip);
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(SFXTest, PlayedEffectCarriesClipLoopAndMasterVolumeToTheChannel) {
    SFXSettings::GlobalInstance()->masterVolume = 0.5f;
    Start();
    // 0.8 times the master volume of 0.5 gives the 0.4 expected below; no variation is set, so the
    // product is exact up to rounding.
    auto sfx = Sfx(longClip, 0.8f, true);
    sfx->Pitch = 1.25f;
    Manager().PlaySFX(sfx.get(), nullptr);
    // Guards the access to element 0 that follows.
    ASSERT_EQ(audio->GetEvents().size(), 1u);
    const auto& e = audio->GetEvents()[0];
    EXPECT_EQ(e.clip, "long");
    EXPECT_FLOAT_EQ(e.params.volume, 0.4f);
    EXPECT_FLOAT_EQ(e.params.pitch, 1.25f);
    EXPECT_TRUE(e.params.loop);
}

TEST_F(SFXTest, LoopingEffectTwiceUsesTwoChannelsAndEachStopEndsOne) {
    Start();
    auto loop = Sfx(shortClip, 1.0f, true);
    SFXPlay record;
    record.sfxToPlay = loop;
    record.Play();
    record.Play();
    // Ten frames are 0.5 s, about four lengths of the 0.12 s clip, so channels still playing here
    // prove that the loop flag reached them.
    Step(10);
    EXPECT_EQ(ChannelsPlaying(shortClip.get()), (std::vector<int>{1, 2}));
    EXPECT_TRUE(record.IsPlaying());
    // One Stop ends one play, the one on channel 1 first. The record must therefore remember each
    // play it started and not just the latest.
    record.Stop();
    EXPECT_EQ(ChannelsPlaying(shortClip.get()), (std::vector<int>{2}));
    record.Stop();
    EXPECT_TRUE(ChannelsPlaying(shortClip.get()).empty());
    EXPECT_FALSE(record.IsPlaying());
}

TEST_F(SFXTest, SwitchingSoundOffStopsEveryChannelButNotACallersSource) {
    Start();
    auto* own = Engine::SceneObject::Create("Radio")->AddComponent<Engine::AudioSource>();
    SFXPlay onOwn;
    onOwn.sfxToPlay = Sfx(longClip);
    onOwn.useDefaultAudioSource = false;
    // The pointer is used only because useDefaultAudioSource is false; the play then bypasses the
    // pool.
    onOwn.audioSource = own;
    onOwn.Play();
    SFXPlay pooled;
    pooled.sfxToPlay = Sfx(longClip, 1.0f, true);
    pooled.Play();
    pooled.Play();
    EXPECT_TRUE(own->IsPlaying());

    // Turning the manager's setting off stops the pooled loops at once, with no frame in between.
    GameplaySettingsManager::Instance()->TurnOff(Manager(), false);
    EXPECT_TRUE(ChannelsPlaying(longClip.get()).empty());
    EXPECT_TRUE(own->IsPlaying()) << "only pooled channels are stopped";

    audio->ClearEvents();
    // Stops the radio by hand so that it is idle. If Play then starts nothing, the cause is the
    // setting and not the rule that a sounding source is left alone. This Stop is the one event
    // counted below.
    own->Stop();
    onOwn.Play();
    pooled.Play();
    EXPECT_EQ(audio->GetEvents().size(), 1u) << "only the manual Stop; nothing starts while sound is off";
    EXPECT_TRUE(log.Entries().empty());

    GameplaySettingsManager::Instance()->TurnOn(Manager(), false);
    EXPECT_TRUE(ChannelsPlaying(longClip.get()).empty()) << "stopped loops do not come back by themselves";
    // Playing works again after the switch, and the lowest channel is free because the old loops
    // were stopped, not paused.
    pooled.Play();
    EXPECT_EQ(ChannelsPlaying(longClip.get()), (std::vector<int>{1}));
}

TEST_F(SFXTest, CallersSourceIsNotRestartedWhileItSounds) {
    Start();
    auto* own = Engine::SceneObject::Create("Radio")->AddComponent<Engine::AudioSource>();
    SFXPlay record;
    record.sfxToPlay = Sfx(shortClip);
    record.useDefaultAudioSource = false;
    record.audioSource = own;
    record.Play();
    // The second Play has to be ignored while the source sounds, so a single start event is
    // recorded. A pooled effect would have taken a second channel instead.
    record.Play();
    EXPECT_EQ(audio->GetEvents(Engine::RecordingAudioBackend::Kind::Start).size(), 1u);
    EXPECT_FALSE(record.IsPlaying()) << "a caller's source is not a pooled channel";
    Step(3);  // the 0.12 s clip has ended
    record.Play();
    EXPECT_EQ(audio->GetEvents(Engine::RecordingAudioBackend::Kind::Start).size(), 2u);
    // The pool stays untouched even though the clip was started twice.
    EXPECT_TRUE(ChannelsPlaying(shortClip.get()).empty());
}

TEST_F(SFXTest, CustomSourceWantedButNotSetPlaysPooled) {
    Start();
    SFXComponent* component = Engine::SceneObject::Create("Button")->AddComponent<SFXComponent>();
    component->SFX.sfxToPlay = Sfx(longClip);
    // The flag asks for a custom source but audioSource is left unset, so the play falls back to
    // the pool, and Stop must find the pooled channel again.
    component->SFX.useDefaultAudioSource = false;
    component->Play();
    EXPECT_EQ(ChannelsPlaying(longClip.get()), (std::vector<int>{1}));
    component->Stop();
    EXPECT_TRUE(ChannelsPlaying(longClip.get()).empty());
}
