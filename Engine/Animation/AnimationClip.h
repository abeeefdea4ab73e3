#pragma once
#include <string>
#include <vector>

#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Math/Curve.h"

namespace Engine {

class SceneObject;

// A timeline of events and transform curves. Each curve animates one transform property of the
// object at `path` ("" for the animated object itself, "Child/Grandchild" below it).
class AnimationClip {
public:
    enum class Property {
        LocalPositionX, LocalPositionY, LocalPositionZ,
        LocalScaleX, LocalScaleY, LocalScaleZ,
        LocalEulerX, LocalEulerY, LocalEulerZ,  // degrees
    };
    struct PropertyCurve {
        std::string path;
        Property property = Property::LocalPositionX;
        Curve curve;
    };

    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<PropertyCurve> curves;

    // Writes every curve's value at `time` (seconds into the clip) to the objects under root.
    void Sample(SceneObject& root, float time) const;

    // "localPosition.x" and so on; false for an unknown name.
    static bool ParseProperty(const std::string& text, Property& out);
};

}  // namespace Engine
