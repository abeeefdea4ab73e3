#pragma once
#include <cstdint>
#include <memory>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Core/FrameSystem.h"

namespace Engine {

class Runtime;

// The runtime's audio service (Runtime::GetService<AudioEngine>()): owns the backend that audio
// sources play on and advances it once per frame. A NullAudioBackend until the program or a test
// chooses another.
class AudioEngine final : public FrameSystem {
public:
    explicit AudioEngine(Runtime& runtime);
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    AudioBackend& GetBackend() { return *backend_; }
    // Replaces the backend. The old backend's voices go with it: every source counts as stopped
    // and gets a new voice when it next plays.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Changes with every SetBackend; sources compare it to know whether their voice still exists.
    std::uint64_t GetGeneration() const { return generation_; }

    void RunStage(FrameStage stage) override;

private:
    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    std::uint64_t generation_ = 1;
};

}  // namespace Engine
