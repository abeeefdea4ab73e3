#pragma once
#include "Engine/Input/InputScript.h"
#include "Engine/Input/InputSource.h"

namespace Engine {

class Input;

// Feeds an input script to the input service, one script frame per frame step, from the next
// step on. It unplugs itself when it is done or destroyed.
class InputScriptPlayer : public InputSource {
public:
    InputScriptPlayer(Input& input, InputScript script);
    ~InputScriptPlayer() override;
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    bool IsFinished() const { return next_ >= script_.FrameCount(); }
    int FramesPlayed() const { return next_; }

    void Pump(Input& input) override;

private:
    Input* input_;
    InputScript script_;
    int next_ = 0;
};

}  // namespace Engine
