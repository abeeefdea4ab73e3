#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Math/MathUtil.h"

namespace Engine {

// How the tween library interpolates each value type. Interpolate(a, b, e) gives exactly a at
// e == 0 and exactly b at e == 1; Offset applies a relative end value; Increment adds k whole
// changes (incremental loops); Snap rounds to whole numbers.
template <class T>
struct TweenValue;

namespace Detail {
template <class V>
struct VectorTweenValue {
    static V Interpolate(const V& a, const V& b, float e) {
        if (e == 0.0f) return a;
        if (e == 1.0f) return b;
        return a + (b - a) * e;
    }
    static V Offset(const V& start, const V& by) { return start + by; }
    static V Increment(const V& v, const V& a, const V& b, int k) { return v + (b - a) * static_cast<float>(k); }
    static V Snap(const V& v) {
        V r = v;
        for (int i = 0; i < V::length(); ++i) r[i] = static_cast<float>(MathUtil::RoundHalfToEven(v[i]));
        return r;
    }
};
}  // namespace Detail

template <>
struct TweenValue<float> {
    static float Interpolate(float a, float b, float e) {
        if (e == 0.0f) return a;
        if (e == 1.0f) return b;
        return a + (b - a) * e;
    }
    static float Offset(float start, float by) { return start + by; }
    static float Increment(float v, float a, float b, int k) { return v + (b - a) * static_cast<float>(k); }
    static float Snap(float v) { return static_cast<float>(MathUtil::RoundHalfToEven(v)); }
};

// Ints always land on whole numbers (halves to even).
template <>
struct TweenValue<int> {
    static int Interpolate(int a, int b, float e) {
        return static_cast<int>(MathUtil::RoundHalfToEven(a + (static_cast<double>(b) - a) * e));
    }
    static int Offset(int start, int by) { return start + by; }
    static int Increment(int v, int a, int b, int k) { return v + (b - a) * k; }
    static int Snap(int v) { return v; }
};

template <>
struct TweenValue<glm::vec2> : Detail::VectorTweenValue<glm::vec2> {};
template <>
struct TweenValue<glm::vec3> : Detail::VectorTweenValue<glm::vec3> {};
template <>
struct TweenValue<glm::vec4> : Detail::VectorTweenValue<glm::vec4> {};

template <>
struct TweenValue<Color> {
    using V = Detail::VectorTweenValue<glm::vec4>;
    static Color Interpolate(const Color& a, const Color& b, float e) {
        return Color(V::Interpolate(a.ToVec4(), b.ToVec4(), e));
    }
    static Color Offset(const Color& start, const Color& by) { return Color(start.ToVec4() + by.ToVec4()); }
    static Color Increment(const Color& v, const Color& a, const Color& b, int k) {
        return Color(V::Increment(v.ToVec4(), a.ToVec4(), b.ToVec4(), k));
    }
    static Color Snap(const Color& v) { return Color(V::Snap(v.ToVec4())); }
};

// Rotations take the short way; a relative end rotates on the start's own axes. Incremental
// loops add one more turn of the change per loop.
template <>
struct TweenValue<glm::quat> {
    static glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float e) {
        if (e == 0.0f) return a;
        if (e == 1.0f) return b;
        return glm::normalize(glm::slerp(a, b, e));
    }
    static glm::quat Offset(const glm::quat& start, const glm::quat& by) { return glm::normalize(start * by); }
    static glm::quat Increment(const glm::quat& v, const glm::quat& a, const glm::quat& b, int k) {
        const glm::quat step = glm::normalize(b * glm::inverse(a));
        glm::quat total(1, 0, 0, 0);
        for (int i = 0; i < k; ++i) total = step * total;
        return glm::normalize(total * v);
    }
    static glm::quat Snap(const glm::quat& v) { return v; }
};

}  // namespace Engine
