#pragma once
#include <vector>

namespace Engine {

// A curve of keys (time, value, in and out slopes) evaluated with cubic Hermite segments and
// clamped outside its keys.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
        friend bool operator==(const Key&, const Key&) = default;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    const std::vector<Key>& Keys() const { return keys_; }
    float Evaluate(float time) const;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Key> keys_;
};

}  // namespace Engine
