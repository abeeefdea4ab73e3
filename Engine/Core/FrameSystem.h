#pragma once

namespace Engine {

// Points of the frame step where engine services plug in (input, tweens, UI events, presenting).
enum class FrameStage {
    Input,         // after time advanced, before start hooks
    AfterRoutines, // after routines resumed: tweens advance here
    Present,       // after deferred destruction
};

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void RunStage(FrameStage stage) = 0;
};

}  // namespace Engine
