/*
 * Sorts keys by time once, on construction, so that evaluation can find its segment by binary
 * search and blend the two keys around it.
 */
#include "Engine/Content/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable insertion sort: curves have few keys, and std::stable_sort's temporary buffer trips
    // the sanitizer build's allocation checks with this standard library.
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        // Strict comparison keeps keys of equal time in their given order.
        for (std::size_t j = i; j > 0 && keys_[j].time < keys_[j - 1].time; --j) std::swap(keys_[j], keys_[j - 1]);
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The clamps above leave a time strictly inside the curve, so there is a key on both sides.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Slopes are per unit of time, hence dt. At s = 0.5 the values weigh 0.5 each, the slopes
    // 0.125 dt and -0.125 dt.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * dt * b.inTangent;
}

}  // namespace Engine
