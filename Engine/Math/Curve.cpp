/*
 * Evaluates keyframed float curves and converts them to and from JSON. The constructor and
 * FromJson both insert through AddKey, so keys_ stays sorted with one key per time, and the binary
 * searches here depend on that. Evaluate first maps the time into the key range with WrapTime,
 * then finds the two keys around it and blends them.
 */
#include "Engine/Math/Curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Math/MathUtil.h"

namespace Engine {

const char* ToString(CurveWrap wrap) {
    switch (wrap) {
        case CurveWrap::Clamp: return "Clamp";
        case CurveWrap::Loop: return "Loop";
        case CurveWrap::PingPong: return "PingPong";
    }
    return "Clamp";
}

// Compares against ToString, so it accepts exactly the names ToJson writes, case included. On
// failure, out keeps its old value.
bool ParseCurveWrap(std::string_view text, CurveWrap& out) {
    for (CurveWrap w : {CurveWrap::Clamp, CurveWrap::Loop, CurveWrap::PingPong}) {
        if (text == ToString(w)) {
            out = w;
            return true;
        }
    }
    return false;
}

// Keys may arrive in any order. When two share a time, the later one in the list wins.
Curve::Curve(std::vector<Keyframe> keys, CurveWrap preWrap, CurveWrap postWrap)
    : preWrap_(preWrap), postWrap_(postWrap) {
    for (const Keyframe& k : keys) AddKey(k);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero. AddKey then merges the two keys into one holding v1. With
    // both tangents equal to the slope the cubic becomes a line: from (0, 0) to (2, 6) the slope
    // is 3 and time 1 reads 3.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

// Zero tangents leave v0 + (v1 - v0) * (3s^2 - 2s^3), so a quarter of the way in time covers about
// 0.156 of the change.
Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

void Curve::AddKey(const Keyframe& key) {
    // Finds the first key that is not earlier than the new one: either the key to replace or the
    // place to insert before.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        keys_.insert(it, key);
    }
}

// Needs at least one key, because front and back are read unchecked; Evaluate returns early for an
// empty curve.
float Curve::WrapTime(float time) const {
    const float first = keys_.front().time, last = keys_.back().time;
    const float length = last - first;
    const bool before = time < first;
    // The last key's own time counts as inside. Under Loop, Repeat would otherwise send it back to
    // the first key.
    if (!before && time <= last) return time;
    switch (before ? preWrap_ : postWrap_) {
        case CurveWrap::Clamp: return before ? first : last;
        // With keys from 1 to 3, time 3.5 loops to 1 + 0.5 = 1.5, while PingPong turns it back to
        // 2.5.
        case CurveWrap::Loop: return first + MathUtil::Repeat(time - first, length);
        case CurveWrap::PingPong: return first + MathUtil::PingPong(time - first, length);
    }
    return time;
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    const float t = WrapTime(time);
    // Takes the first key strictly later than t, so a time exactly on a key makes that key k0 with
    // s = 0 and returns its value.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (right == keys_.begin()) return keys_.front().value;
    if (right == keys_.end()) return keys_.back().value;
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time but s runs from 0 to 1, hence the factor dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

namespace {

// Returns whether the key is still usable. A missing optional field leaves out at its default, but
// one that is present and malformed rejects the whole key.
bool ReadNumber(const nlohmann::json& key, const char* field, std::size_t index, bool required, float& out) {
    auto it = key.find(field);
    if (it == key.end()) {
        if (required) Log::Error("Curve: keys[" + std::to_string(index) + "]." + field + " is missing; key skipped");
        return !required;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        Log::Error("Curve: keys[" + std::to_string(index) + "]." + field + " is not a finite number; key skipped");
        return false;
    }
    out = it->get<float>();
    return true;
}

void ReadWrap(const nlohmann::json& json, const char* field, CurveWrap& out) {
    auto it = json.find(field);
    if (it == json.end()) return;
    // The type test must come first, since get<std::string> throws on other JSON types.
    if (!it->is_string() || !ParseCurveWrap(it->get<std::string>(), out)) {
        Log::Error(std::string("Curve: ") + field + " must be \"Clamp\", \"Loop\" or \"PingPong\"; using Clamp");
        out = CurveWrap::Clamp;
    }
}

}  // namespace

Curve Curve::FromJson(const nlohmann::json& json) {
    Curve curve;
    if (!json.is_object()) {
        Log::Error("Curve: expected an object with \"keys\"");
        return curve;
    }
    auto keys = json.find("keys");
    if (keys == json.end() || !keys->is_array()) {
        Log::Error("Curve: keys must be an array");
    } else {
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const nlohmann::json& k = (*keys)[i];
            if (!k.is_object()) {
                Log::Error("Curve: keys[" + std::to_string(i) + "] is not an object; key skipped");
                continue;
            }
            Keyframe key;
            // Evaluation stops at the first bad field, so a key logs at most one error.
            if (ReadNumber(k, "time", i, true, key.time) && ReadNumber(k, "value", i, true, key.value) &&
                ReadNumber(k, "inTangent", i, false, key.inTangent) &&
                ReadNumber(k, "outTangent", i, false, key.outTangent)) {
                curve.AddKey(key);
            }
        }
    }
    // The wraps are read even when the key list was rejected.
    ReadWrap(json, "preWrap", curve.preWrap_);
    ReadWrap(json, "postWrap", curve.postWrap_);
    return curve;
}

nlohmann::json Curve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : keys_) {
        keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    }
    return {{"keys", keys}, {"preWrap", ToString(preWrap_)}, {"postWrap", ToString(postWrap_)}};
}

}  // namespace Engine
