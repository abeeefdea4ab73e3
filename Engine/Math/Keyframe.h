#pragma once

namespace Engine {

// One key of a Curve: a value at a time, with the slopes entering and leaving it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

}  // namespace Engine
