#pragma once
#include <string>

namespace Engine {

// A call of a named method at a time of a clip, with optional arguments.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

}  // namespace Engine
