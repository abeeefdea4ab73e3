#pragma once
#include <cstdint>

#include "Engine/Core/Event.h"
#include "Engine/Input/InputScript.h"

namespace Engine {

class Input;
class Runtime;

// Records the raw events the input service receives, frame by frame, as an input script that
// replays the same input (from the first frame step after recording started).
class InputRecorder {
public:
    explicit InputRecorder(Runtime& runtime);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The recording so far; frames without events are kept as waits.
    InputScript GetScript() const;

private:
    Runtime& runtime_;
    Input& input_;
    ListenerId listener_;
    std::uint64_t startFrame_;
    InputScript script_;
    int recordedFrames_ = 0;
};

}  // namespace Engine
