#include "Engine/Audio/AudioEngine.h"

#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Assert.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

AudioEngine::AudioEngine(Runtime& runtime) : runtime_(runtime), backend_(std::make_unique<NullAudioBackend>()) {
    // Before start hooks, so a clip that ended last frame has stopped when components look.
    runtime_.AddSystem(FrameStage::Input, this);
}

AudioEngine::~AudioEngine() { runtime_.RemoveSystem(this); }

void AudioEngine::SetBackend(std::unique_ptr<AudioBackend> backend) {
    ENGINE_ASSERT(backend != nullptr, "the audio engine needs a backend");
    backend_ = std::move(backend);
    ++generation_;
}

void AudioEngine::RunStage(FrameStage stage) {
    if (stage == FrameStage::Input) backend_->Update(runtime_.GetTime().unscaledDeltaTime);
}

}  // namespace Engine
