/*
 * Evaluates a value by scanning the keys for the first one at or past t and blending from the key
 * before it. Keys must be in ascending time order.
 */
#pragma once
#include <algorithm>
#include <vector>

namespace Engine {

// Piecewise-linear curve over normalised particle age 0..1. Without keys it is constant 1.
struct ParticleCurve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;

    // Keys (0, 1) and (1, 0) give 0.75 at t = 0.25. Outside the keys the end values hold.
    float Evaluate(float t) const {
        if (keys.empty()) return 1.0f;
        if (t <= keys.front().time) return keys.front().value;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].time) {
                const Key& a = keys[i - 1];
                const Key& b = keys[i];
                const float span = b.time - a.time;
                return span > 0.0f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
            }
        }
        return keys.back().value;
    }
};

}  // namespace Engine
