#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/DesktopHapticsDevice.h"
#include "Engine/Device/HapticsService.h"
#include "Engine/Storage/StorageService.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace KernoTests {

// A headless runtime with the recording audio backend, the desktop haptics device and a
// temporary data folder that outlives restarts of the runtime (a second run of the game).
class KernoServicesFixture : public ::testing::Test {
protected:
    explicit KernoServicesFixture(double fixedDelta = 0.05) : fixedDelta_(fixedDelta) { StartRuntime(); }
    ~KernoServicesFixture() override { runtime.reset(); }

    // A fresh runtime: the game starting again on the same saved data (with `seed` for its
    // random numbers).
    void StartRuntime(std::uint64_t seed = 0) {
        runtime.reset();
        Engine::RuntimeOptions options;
        options.fixedDelta = fixedDelta_;
        options.seed = seed;
        runtime = std::make_unique<Engine::Runtime>(options);
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        audio = backend.get();
        runtime->GetService<Engine::AudioEngine>().SetBackend(std::move(backend));
        haptics = dynamic_cast<Engine::DesktopHapticsDevice*>(&runtime->GetService<Engine::HapticsService>().GetDevice());
    }

    // What runs before the first scene: the persistent services create themselves.
    void Boot() { runtime->RunStartupHooksOnce(); }
    void Step(int frames = 1) { runtime->RunFrames(frames); }
    Engine::KeyValueStore& Store() { return runtime->GetService<Engine::StorageService>().Store(); }

    std::vector<std::string> Errors() const { return log.Messages(Engine::LogLevel::Error); }

    static std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, double seconds) {
        return std::make_shared<Engine::AudioClip>(name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)), 1, 1000);
    }

    TestSupport::ScopedDataFolder folder;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::RecordingAudioBackend* audio = nullptr;
    Engine::DesktopHapticsDevice* haptics = nullptr;

private:
    double fixedDelta_;
};

}  // namespace KernoTests
