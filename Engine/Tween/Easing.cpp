/*
 * Turns normalised time into eased progress and converts eases to and from their names. Evaluate
 * picks the formula: the power eases share three small helpers, while bounce, elastic and flash
 * have their own. The overshoot argument means something different to each family, so Evaluate,
 * Elastic and Flash each replace a NaN with their own default. ToString and Parse search one
 * table, which keeps both directions in step. Nothing here holds state, so calls may come in any
 * order.
 */
#include "Engine/Tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Pow(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}
float InPow(float t, int n) { return Pow(t, n); }
// InPow turned around in both time and value: t = 0.5 with n = 2 gives 1 - 0.25 = 0.75.
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// The factor 2^(n-1) brings the first half to exactly 0.5 at the middle, where the second half
// begins. For n = 3 that is 4 * 0.125 = 0.5 on one side and 1 - 1 * 0.5 = 0.5 on the other.
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) * 0.5f;
}

// Four parabolas of equal curvature, each moved to its own centre and lifted so that neighbours
// meet at 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 =
// 1. The lifts are the low points of the bounces, so they must change together with the shifts.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Decaying sine of amplitude a >= 1 and period p (normalised time); u <= 0 grows towards 0.
float Elastic(Ease e, float t, float overshoot, float period) {
    // The ends are returned directly because the decaying sine does not die out fully: a factor of
    // 2^-10 is still left at the far end.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // An amplitude below 1 would take asin(1 / a) outside its domain and give NaN.
    const float a = std::isnan(overshoot) ? 1.0f : std::max(1.0f, overshoot);
    const float p = std::isnan(period) || period <= 0.0f ? (e == Ease::InOutElastic ? 0.45f : 0.3f) : period;
    // Phase shift chosen so that a * sin(s * w) = 1, which makes the curve meet its start or end
    // value without a jump. With a = 1 and p = 0.3 it is a quarter period, 0.075.
    const float s = a <= 1.0f ? p / 4.0f : p / (2.0f * kPi) * std::asin(1.0f / a);
    const float w = 2.0f * kPi / p;
    switch (e) {
        case Ease::InElastic: {
            const float u = t - 1.0f;
            return -a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * w);
        }
        case Ease::OutElastic: return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * w) + 1.0f;
        default: {
            // u runs from -1 to 1. Both branches give 0.5 at u = 0, so the growing and the
            // decaying half join there.
            const float u = 2.0f * t - 1.0f;
            if (u < 0.0f) return -0.5f * a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * w);
            return 0.5f * a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * w) + 1.0f;
        }
    }
}

float Flash(Ease e, float t, float overshoot) {
    const float requested = std::isnan(overshoot) ? Easing::kDefaultFlashCount : overshoot;
    int trips = std::max(1, static_cast<int>(std::lround(requested)));
    // The last trip must run forwards to end at 1, so an even count goes up by one: 4 becomes 5,
    // while 0 or less has already become 1.
    if (trips % 2 == 0) ++trips;
    if (t >= 1.0f) return 1.0f;
    if (t <= 0.0f) return 0.0f;
    const float scaled = t * static_cast<float>(trips);
    // Just below t = 1 the product can round up to trips, and the min keeps that in the last trip.
    const int trip = std::min(static_cast<int>(scaled), trips - 1);
    const float u = scaled - static_cast<float>(trip);
    float along = u;
    switch (e) {
        case Ease::InFlash: along = InPow(u, 2); break;
        case Ease::OutFlash: along = OutPow(u, 2); break;
        case Ease::InOutFlash: along = InOutPow(u, 2); break;
        default: break;
    }
    // Odd trips run back from 1 to 0. With 3 trips and t = 0.4, scaled is 1.2, so trip 1 is at u =
    // 0.2 and plain Flash gives 0.8.
    return trip % 2 == 0 ? along : 1.0f - along;
}

struct Name {
    Ease ease;
    const char* text;
};
// A new ease needs a row here, otherwise ToString reports it as "Linear" and Parse rejects its
// name.
constexpr Name kNames[] = {
    {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},   {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::Flash, "Flash"},         {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"},
};

}  // namespace

// t is not clamped here: Linear and the power eases carry on past the ends when given a value
// outside 0..1.
float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
    const float s = std::isnan(overshoot) ? kDefaultBackOvershoot : overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // Without the test, t = 0 would give 2^-10, a small jump at the start. OutExpo has the
        // same gap at its end.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        // The max keeps sqrt away from a negative argument when t lies slightly past the end.
        case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) * 0.5f
                            : (std::sqrt(std::max(0.0f, 1.0f - Pow(-2.0f * t + 2.0f, 2))) + 1.0f) * 0.5f;
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        // Both halves give 0.5 at t = 0.5 whatever s2 is, because the s2 terms cancel at u = 1 and
        // v = -1.
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((s2 + 1.0f) * v + s2) + 2.0f);
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: return Elastic(ease, t, overshoot, period);
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: return Flash(ease, t, overshoot);
    }
    // Reached only by a value that is not an enumerator, which then plays as linear.
    return t;
}

const char* Easing::ToString(Ease ease) {
    for (const Name& n : kNames) {
        if (n.ease == ease) return n.text;
    }
    return "Linear";
}

// Needs an exact, case-sensitive match. On failure out keeps its earlier value, so a caller can
// preset a default.
bool Easing::Parse(std::string_view name, Ease& out) {
    for (const Name& n : kNames) {
        if (name == n.text) {
            out = n.ease;
            return true;
        }
    }
    return false;
}

}  // namespace Engine
