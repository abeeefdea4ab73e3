/*
 * Finds a colour by scanning the keys for the first one at or past t and blending from its
 * predecessor. The scan needs keys in ascending time order.
 */
#pragma once
#include <vector>

#include "Engine/Core/Color.h"

namespace Engine {

// Piecewise-linear colour gradient over normalised age 0..1. Without keys it is white.
struct ParticleGradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;

    // Between keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way. Outside the keys the end
    // colours hold.
    Color Evaluate(float t) const {
        if (keys.empty()) return Color::White();
        if (t <= keys.front().time) return keys.front().color;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].time) {
                const Key& a = keys[i - 1];
                const Key& b = keys[i];
                const float span = b.time - a.time;
                return span > 0.0f ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
            }
        }
        return keys.back().color;
    }
};

}  // namespace Engine
