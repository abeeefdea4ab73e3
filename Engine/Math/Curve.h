#pragma once
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Math/Keyframe.h"

namespace Engine {

// What a curve does before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };

const char* ToString(CurveWrap wrap);
bool ParseCurveWrap(std::string_view text, CurveWrap& out);

// A float curve through keyframes, cubic Hermite between neighbouring keys (the left key's out
// tangent and the right key's in tangent). Keys are kept sorted by time. An empty curve reads 0.
//
// JSON form: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...],
//             "preWrap": "Clamp", "postWrap": "Loop"}; tangents and wraps are optional.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys, CurveWrap preWrap = CurveWrap::Clamp,
                   CurveWrap postWrap = CurveWrap::Clamp);

    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped curve with flat ends from (t0, v0) to (t1, v1).
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    // Inserts keeping the keys sorted; a key at an existing time replaces it.
    void AddKey(const Keyframe& key);
    CurveWrap PreWrap() const { return preWrap_; }
    CurveWrap PostWrap() const { return postWrap_; }
    void SetPreWrap(CurveWrap w) { preWrap_ = w; }
    void SetPostWrap(CurveWrap w) { postWrap_ = w; }

    // Bad entries are logged as errors naming the field and skipped; the rest still loads.
    static Curve FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    friend bool operator==(const Curve&, const Curve&) = default;

private:
    float WrapTime(float time) const;

    std::vector<Keyframe> keys_;
    CurveWrap preWrap_ = CurveWrap::Clamp;
    CurveWrap postWrap_ = CurveWrap::Clamp;
};

}  // namespace Engine
