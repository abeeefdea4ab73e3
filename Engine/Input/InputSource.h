#pragma once

namespace Engine {

class Input;

// Something that feeds raw pointer events into the input service once per frame, before the
// frame's input is processed (an input script player). Event-driven sources (SDL) may instead
// call Input::QueueEvent whenever an event arrives.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Pump(Input& input) = 0;
};

}  // namespace Engine
