#pragma once
#include <string>
#include <vector>

#include "Engine/Animation/AnimationEvent.h"

namespace Engine {

class SceneObject;

// A timeline of events and transform curves. Curves animate one transform property of the
// object at `path` ("" for the animated object itself, "Child/Grandchild" below it), with
// keys interpolated linearly and held before the first and after the last.
class AnimationClip {
public:
    enum class Property {
        LocalPositionX, LocalPositionY, LocalPositionZ,
        LocalScaleX, LocalScaleY, LocalScaleZ,
        LocalEulerX, LocalEulerY, LocalEulerZ,  // degrees
    };
    struct Key {
        float time;
        float value;
    };
    struct Curve {
        std::string path;
        Property property = Property::LocalPositionX;
        std::vector<Key> keys;
        float Evaluate(float time) const;
    };

    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<Curve> curves;

    // Writes every curve's value at `time` (seconds into the clip) to the objects under root.
    void Sample(SceneObject& root, float time) const;

    // "localPosition.x" and so on; false for an unknown name.
    static bool ParseProperty(const std::string& text, Property& out);
};

}  // namespace Engine
