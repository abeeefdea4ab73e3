/*
 * Sets the script's screen size and safe area, if given, on the input service, then queues one
 * script frame per Pump until none are left.
 */
#include "Engine/Input/InputScriptPlayer.h"

#include "Engine/Input/Input.h"

namespace Engine {

InputScriptPlayer::InputScriptPlayer(Input& input, InputScript script) : input_(&input), script_(std::move(script)) {
    if (script_.screenSize) input.SetScreenSize(*script_.screenSize);
    if (script_.safeArea) input.SetSafeArea(*script_.safeArea);
    input.AddSource(this);
}

InputScriptPlayer::~InputScriptPlayer() {
    if (input_) input_->RemoveSource(this);
}

void InputScriptPlayer::Pump(Input& input) {
    if (IsFinished()) {
        input.RemoveSource(this);
        // Cleared because the source is already removed; the destructor must not use the pointer
        // again.
        input_ = nullptr;
        return;
    }
    for (const PointerEvent& e : script_.Frames()[static_cast<std::size_t>(next_)]) input.QueueEvent(e);
    if (const auto focus = script_.FocusAt(next_)) input.QueueFocus(*focus);
    ++next_;
}

}  // namespace Engine
