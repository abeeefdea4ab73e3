/*
 * Listens to the input service for each frame's events and appends them to a script, filling
 * frames that passed without a call with waits, counted from the frame count at construction.
 */
#include "Engine/Input/InputRecorder.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"

namespace Engine {

InputRecorder::InputRecorder(Runtime& runtime)
    : runtime_(runtime), input_(runtime.GetService<Input>()), startFrame_(runtime.GetTime().frameCount) {
    script_.screenSize = input_.GetScreenSize();
    script_.safeArea = input_.GetSafeArea();
    listener_ = input_.OnFrameEvents.AddListener([this](const std::vector<PointerEvent>& events) {
        // Frame count is already advanced when the Input stage runs: the first step is frame 1.
        const int frame = static_cast<int>(runtime_.GetTime().frameCount - startFrame_) - 1;
        // With 3 frames recorded and events at index 5, this adds waits for 3 and 4, and the count
        // then becomes 6.
        script_.Wait(frame - recordedFrames_);
        script_.AddFrame(events);
        recordedFrames_ = frame + 1;
    });
}

InputRecorder::~InputRecorder() { input_.OnFrameEvents.RemoveListener(listener_); }

InputScript InputRecorder::GetScript() const {
    InputScript s = script_;
    s.Wait(static_cast<int>(runtime_.GetTime().frameCount - startFrame_) - recordedFrames_);
    return s;
}

}  // namespace Engine
