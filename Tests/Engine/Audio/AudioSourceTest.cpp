/*
 * Drives an audio source through play, pause, stop and end of clip, and reads what reached the
 * audio backend from a recording one that makes no claim on real hardware. The fixture installs
 * that backend, then creates a speaker object whose source already has a clip. Time moves only
 * through Step, so a test can work out in which frame a clip must end. Most checks compare the
 * source's own state with the ordered list of recorded events.
 */
#include "Engine/Audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "Engine/Audio/AudioEngine.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Kind = Engine::RecordingAudioBackend::Kind;

// A fixed 0.1 s step; clips are a quarter of a second at 8 kHz.
class AudioSourceTest : public TestSupport::RuntimeFixture {
protected:
    // The raw pointer is taken before the backend is moved into the audio engine, which owns it
    // from then on. It must not be used once another backend has been installed.
    AudioSourceTest() {
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        recording = backend.get();
        runtime->GetService<Engine::AudioEngine>().SetBackend(std::move(backend));
        object = Engine::SceneObject::Create("Speaker");
        source = object->AddComponent<Engine::AudioSource>();
        source->SetClip(beep);
    }

    // Reduces the recorded events to their kinds, in order, so that a test can compare a whole
    // sequence at once and notice an extra event as well as a missing one.
    std::vector<Kind> Kinds() const {
        std::vector<Kind> out;
        for (const auto& e : recording->GetEvents()) out.push_back(e.kind);
        return out;
    }

    // 2000 samples at 8000 per second last 0.25 s, so at normal pitch the clip ends between the
    // second and third step.
    std::shared_ptr<Engine::AudioClip> beep = std::make_shared<Engine::AudioClip>("beep", std::vector<std::int16_t>(2000), 1, 8000);
    // A full second long, and named differently so that a recorded Start shows which clip it was
    // for.
    std::shared_ptr<Engine::AudioClip> chime = std::make_shared<Engine::AudioClip>("chime", std::vector<std::int16_t>(8000), 1, 8000);
    Engine::RecordingAudioBackend* recording = nullptr;
    Engine::SceneObject* object = nullptr;
    Engine::AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlayRecordsClipVolumePitchAndTime) {
    source->SetVolume(0.5f);
    source->SetPitch(1.25f);
    Step(2);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Exactly one event: setting volume and pitch on a silent source records nothing, and their
    // values travel with the Start.
    ASSERT_EQ(recording->GetEvents().size(), 1u);
    const auto& e = recording->GetEvents()[0];
    EXPECT_EQ(e.kind, Kind::Start);
    EXPECT_EQ(e.clip, "beep");
    EXPECT_FLOAT_EQ(e.params.volume, 0.5f);
    EXPECT_FLOAT_EQ(e.params.pitch, 1.25f);
    EXPECT_FALSE(e.params.loop);
    EXPECT_EQ(e.frame, 2u);
    EXPECT_NEAR(e.time, 0.2, 1e-9);
}

struct EndCase {
    float pitch;
    bool loop;
    int framesPlaying;  // frames after Play during which it still plays (-1: for ever)
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << "pitch " << c.pitch << (c.loop ? " loop" : ""); }

class AudioSourceEnds : public AudioSourceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioSourceEnds, NonLoopingClipStopsAtItsEnd) {
    source->SetPitch(GetParam().pitch);
    source->SetLoop(GetParam().loop);
    source->Play();
    // Twelve steps are 1.2 s, well past the longest finite case of 0.5 s, so a source that ends
    // late or starts again by itself is caught.
    for (int frame = 1; frame <= 12; ++frame) {
        Step();
        const bool expected = GetParam().framesPlaying < 0 || frame <= GetParam().framesPlaying;
        ASSERT_EQ(source->IsPlaying(), expected) << "frame " << frame;
    }
}

// Pitch divides the playing time: at 2.0 the clip lasts 0.125 s, so it still plays after one step
// and is over after the second. At 0.5 it plays after four steps (0.4 s) and is over after the
// fifth.
INSTANTIATE_TEST_SUITE_P(Table, AudioSourceEnds,
                         ::testing::Values(EndCase{1.0f, false, 2},   // 0.25 s: ends in the third frame
                                           EndCase{2.0f, false, 1},   // twice as fast
                                           EndCase{0.5f, false, 4},   // half speed: 0.5 s
                                           EndCase{1.0f, true, -1},
                                           EndCase{0.0f, false, -1}));  // a stalled clip never ends

TEST_F(AudioSourceTest, EndOfClipIsRecordedOnce) {
    source->Play();
    // Two steps more than the clip needs, to show that Finish is not repeated in later frames.
    Step(5);
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Start, Kind::Finish}));
    EXPECT_EQ(recording->GetEvents()[1].frame, 3u);
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndPlayResumesIt) {
    source->Play();
    Step();  // 0.1 s in
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Ten steps are a whole second, four times the clip's length, so any progress during the pause
    // would finish it.
    Step(10);
    EXPECT_TRUE(source->IsPaused()) << "a paused clip does not run out";
    source->Play();  // resumes, like UnPause, since the clip is the same
    Step();          // 0.2 s in
    EXPECT_TRUE(source->IsPlaying());
    Step();  // 0.3 s: over
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Start, Kind::Pause, Kind::Resume, Kind::Finish}));
}

// Resuming depends on the clip being the same one: after a swap during the pause, Play has to
// begin the new clip with a Start, not a Resume.
TEST_F(AudioSourceTest, PlayWithAnotherClipWhilePausedStartsOver) {
    source->Play();
    source->Pause();
    source->SetClip(chime);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(recording->GetEvents().back().kind, Kind::Start);
    EXPECT_EQ(recording->GetEvents().back().clip, "chime");
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestarts) {
    source->Play();
    Step(2);
    source->Play();
    // 0.4 s have passed since the first Play, so only a true restart leaves the clip playing here.
    // The old voice is stopped before the new one starts.
    Step(2);
    EXPECT_TRUE(source->IsPlaying()) << "restarted 0.2 s ago, the quarter-second clip still plays";
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Start, Kind::Stop, Kind::Start}));
}

// None of these has anything to act on, so the backend must not hear of them.
TEST_F(AudioSourceTest, StopUnpauseAndNoClipAreQuiet) {
    source->UnPause();
    source->Stop();
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(recording->GetEvents().empty());
}

TEST_F(AudioSourceTest, ParameterChangesReachAPlayingVoice) {
    source->SetLoop(true);
    source->Play();
    source->SetLoop(false);
    // 0.3 s is longer than the clip; if the voice had kept the loop flag it was started with, it
    // would still be playing.
    Step(3);
    EXPECT_FALSE(source->IsPlaying()) << "the loop flag was cleared while playing";
}

// There is a lower bound of zero but no cap at 1 for volume. NaN also has to end up as zero, and
// it needs care because each ordered comparison with it is false.
TEST_F(AudioSourceTest, VolumeAndPitchAreNotNegative) {
    source->SetVolume(1.2f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 1.2f);
    source->SetVolume(-0.2f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.0f);
    source->SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.0f);
    source->SetPitch(-0.1f);
    EXPECT_FLOAT_EQ(source->GetPitch(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnCreatePlaysWhenEnabledAndDisablingStops) {
    auto* holder = Engine::SceneObject::Create("Holder");
    // The holder is inactive while it is set up, so the clip and the flag are in place before
    // activation triggers playing. The first source relies on the flag's default.
    holder->SetActive(false);
    auto* autoSource = holder->AddComponent<Engine::AudioSource>();
    autoSource->SetClip(beep);
    auto* quiet = holder->AddComponent<Engine::AudioSource>();
    quiet->SetClip(beep);
    quiet->SetPlayOnCreate(false);
    holder->SetActive(true);
    EXPECT_TRUE(autoSource->IsPlaying());
    EXPECT_FALSE(quiet->IsPlaying());
    holder->SetActive(false);
    EXPECT_FALSE(autoSource->IsPlaying());
}

// The voice must be gone straight after the destruction, without a step in between.
TEST_F(AudioSourceTest, DestroyingTheSourceFreesItsVoice) {
    source->Play();
    EXPECT_EQ(recording->GetVoiceCount(), 1u);
    Engine::DestroyNow(object);
    EXPECT_EQ(recording->GetVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, NewBackendStopsEverySourceWhichPlaysAgainOnIt) {
    source->Play();
    auto next = std::make_unique<Engine::RecordingAudioBackend>();
    auto* nextRecording = next.get();
    runtime->GetService<Engine::AudioEngine>().SetBackend(std::move(next));
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The one event is the new Start: stopping the old voice is not reported to the new backend.
    EXPECT_EQ(nextRecording->GetEvents().size(), 1u);
}

TEST_F(AudioSourceTest, TheSourceKeepsItsClip) {
    std::weak_ptr<Engine::AudioClip> watch = beep;
    // Drops the fixture's own reference; the weak pointer holds nothing, so the clip now lives
    // only if the source shares ownership.
    beep.reset();
    EXPECT_FALSE(watch.expired()) << "a source holds its clip like any other holder of an asset";
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}
