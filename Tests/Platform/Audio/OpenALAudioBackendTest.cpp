// Runs on OpenAL Soft's null driver so CI needs no sound card.
#include "Engine/Platform/Audio/OpenALAudioBackend.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "Engine/Audio/AudioEngine.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Tests/Support/LogCapture.h"

namespace {

using Engine::VoiceState;

// ctest's environment list loses every entry after the first when tests are discovered, so the
// driver is chosen here, before the first OpenAL call; a driver set from outside still wins.
const bool kNullDriverChosen = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

class OpenALTest : public ::testing::Test {
protected:
    // Create may hand back a different backend when no device opens. The cast then leaves
    // `backend` null, which SetUp catches.
    OpenALTest() : backendHolder(Engine::Platform::OpenALAudioBackend::Create()) {
        backend = dynamic_cast<Engine::Platform::OpenALAudioBackend*>(backendHolder.get());
    }

    // A fatal assertion here keeps the test body from running, so the tests can use `backend`
    // without a null check.
    void SetUp() override {
        ASSERT_TRUE(kNullDriverChosen);
        ASSERT_NE(backend, nullptr) << "OpenAL did not open a device; got " << backendHolder->GetName();
    }

    // Waits in real time (the device plays in real time) until the voice leaves `state`.
    VoiceState WaitWhile(Engine::VoiceId voice, VoiceState state, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (backend->GetState(voice) == state && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return backend->GetState(voice);
    }

    // 50 ms of a quiet square wave at 8 kHz.
    std::shared_ptr<Engine::AudioClip> clip = std::make_shared<Engine::AudioClip>("click", [] {
        // 400 samples at 8000 a second are 0.05 s.
        std::vector<std::int16_t> s(400);
        // The sign flips every ten samples, so a full wave takes 20 samples, which is 400 Hz.
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / 10) % 2 ? 2000 : -2000;
        return s;
    }(), 1, 8000);
    std::unique_ptr<Engine::AudioBackend> backendHolder;
    // The same object as `backendHolder` in its concrete type, not owned; it must not be used once
    // the holder's backend is gone.
    Engine::Platform::OpenALAudioBackend* backend = nullptr;
};

}  // namespace

TEST_F(OpenALTest, PlaysAClipToItsEndWithTheGivenParameters) {
    const Engine::VoiceId voice = backend->CreateVoice();
    backend->Start(voice, *clip, {0.4f, 1.5f, false});
    EXPECT_EQ(backend->GetState(voice), VoiceState::Playing);
    const Engine::VoiceParams actual = backend->ReadBackParams(voice);
    EXPECT_FLOAT_EQ(actual.volume, 0.4f);
    EXPECT_FLOAT_EQ(actual.pitch, 1.5f);
    EXPECT_FALSE(actual.loop);
    // At pitch 1.5 the clip lasts about 33 ms; the five seconds are only a ceiling for a slow
    // machine.
    EXPECT_EQ(WaitWhile(voice, VoiceState::Playing, 5.0), VoiceState::Stopped) << "a 50 ms clip must end";
}

TEST_F(OpenALTest, LoopPauseResumeStop) {
    const Engine::VoiceId voice = backend->CreateVoice();
    backend->Start(voice, *clip, {1.0f, 1.0f, true});
    // Three times the clip's length, so a voice that did not loop would have stopped by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(backend->GetState(voice), VoiceState::Playing) << "looping past the clip's length";
    backend->Pause(voice);
    EXPECT_EQ(backend->GetState(voice), VoiceState::Paused);
    backend->Resume(voice);
    EXPECT_EQ(backend->GetState(voice), VoiceState::Playing);
    backend->Stop(voice);
    EXPECT_EQ(backend->GetState(voice), VoiceState::Stopped);
    backend->DestroyVoice(voice);
    EXPECT_EQ(backend->GetState(voice), VoiceState::Stopped) << "an unknown voice reads as stopped";
}

TEST_F(OpenALTest, BufferOfAGoneClipIsFreedOnceNothingPlaysIt) {
    auto temporary = std::make_unique<Engine::AudioClip>("temp", std::vector<std::int16_t>(400), 1, 8000);
    const Engine::VoiceId voice = backend->CreateVoice();
    // Looped so that the voice cannot end by itself before the first count is read.
    backend->Start(voice, *temporary, {1.0f, 1.0f, true});
    // The clip goes away while its voice plays, so the buffer must not depend on the clip being
    // alive.
    temporary.reset();
    backend->Update(0.0);
    EXPECT_EQ(backend->GetBufferCount(), 1u) << "still playing";
    backend->Stop(voice);
    // Stopping alone is not what the test relies on: Update is the step after which the unused
    // buffer has to be gone. It is passed zero seconds, so no time needs to pass for that.
    backend->Update(0.0);
    EXPECT_EQ(backend->GetBufferCount(), 0u);
}

TEST_F(OpenALTest, SourcesPlayThroughTheAudioEngine) {
    Engine::Runtime runtime;
    // The audio engine owns the backend from here on and the fixture's holder is empty, so the
    // rest of the test goes through the source only.
    runtime.GetService<Engine::AudioEngine>().SetBackend(std::move(backendHolder));
    auto* source = Engine::SceneObject::Create("Speaker")->AddComponent<Engine::AudioSource>();
    source->SetClip(clip);
    source->SetVolume(0.3f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The device plays in real time while the runtime moves by steps, so the loop does both, and
    // the deadline ends it if the source never stops.
    while (source->IsPlaying() && std::chrono::steady_clock::now() < until) {
        runtime.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(source->IsPlaying());
}

// Needs no fixture, because it asks for a device name that cannot be opened and expects a working
// silent backend instead of a null pointer.
TEST(OpenALNoDevice, FallsBackToTheNullBackendWithAWarning) {
    TestSupport::LogCapture log;
    auto backend = Engine::Platform::OpenALAudioBackend::Create("no such audio device");
    EXPECT_EQ(backend->GetName(), "Null");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"warning: No audio device (cannot open 'no such audio device'); sound is off"}));
    // The fallback still keeps time, so the game behaves the same without sound.
    const auto voice = backend->CreateVoice();
    // 800 samples at 8000 a second last 0.1 s. The updates below reach 0.05 s, still playing, and
    // then 0.11 s, past the end, with no real waiting.
    Engine::AudioClip clip("c", std::vector<std::int16_t>(800), 1, 8000);
    backend->Start(voice, clip, {});
    backend->Update(0.05);
    EXPECT_EQ(backend->GetState(voice), VoiceState::Playing);
    backend->Update(0.06);
    EXPECT_EQ(backend->GetState(voice), VoiceState::Stopped);
}
