/*
 * Reads rotations, colours, layer masks, curves and class references from JSON, and writes curves
 * back. Where a value has several written forms, its Read tries them in turn, using ReadFloats to
 * tell number arrays apart by length. Results are built in locals, or by helpers that write on
 * success, so a rejected value is reported through ctx with its path and the caller's field keeps
 * what it held.
 */
#include "Engine/Content/FieldTraits.h"

#include <cstdlib>

namespace Engine {

// Seven characters give three channels and nine give four; alpha stays 1 in the short form.
// "#FF8000" splits into FF, 80 and 00, giving 1, 128 / 255 = about 0.502, and 0. The result is
// assigned after the last pair, so a failure part way leaves out alone.
bool FieldDetail::ReadHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const std::string pair = text.substr(1 + i * 2, 2);
        char* end = nullptr;
        const long v = std::strtol(pair.c_str(), &end, 16);
        // strtol stops at the first character it cannot use: for "4G" end is one past the start
        // instead of two, so the text is refused.
        if (end != pair.c_str() + 2) return false;
        c[i] = static_cast<float>(v) / 255.0f;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

void FieldTraits<glm::quat>::Read(const Json& j, glm::quat& out, LoadContext& ctx, const std::string& path) {
    glm::vec4 v;
    glm::vec3 euler;
    if (FieldDetail::ReadFloats<4>(j, v)) {
        // The array holds w last, while GLM's constructor takes w first. Normalising turns rounded
        // numbers from content into a unit rotation.
        out = glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
    } else if (j.is_object() && j.size() == 1 && j.contains("Euler") && FieldDetail::ReadFloats<3>(j["Euler"], euler)) {
        // The one-key test above refuses an object with extra fields. {"Euler": [0, 90, 0]} comes
        // out as about (0, 0.707, 0, 0.707) in x, y, z, w order.
        out = glm::quat(glm::radians(euler));
    } else {
        ctx.Error(path, "expected a rotation [x, y, z, w] or {\"Euler\": [x, y, z]} in degrees");
    }
}

void FieldTraits<Color>::Read(const Json& j, Color& out, LoadContext& ctx, const std::string& path) {
    glm::vec3 rgb;
    glm::vec4 rgba;
    // ReadFloats insists on the exact length, so three and four numbers cannot be confused.
    // ReadHexColor can be given out itself because it writes there on success alone.
    if (FieldDetail::ReadFloats<3>(j, rgb)) {
        out = Color(rgb.x, rgb.y, rgb.z, 1.0f);
    } else if (FieldDetail::ReadFloats<4>(j, rgba)) {
        out = Color(rgba);
    } else if (!(j.is_string() && FieldDetail::ReadHexColor(j.get<std::string>(), out))) {
        ctx.Error(path, "expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    }
}

void FieldTraits<LayerMask>::Read(const Json& j, LayerMask& out, LoadContext& ctx, const std::string& path) {
    if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() <= 0xFFFFFFFFLL) {
        out = LayerMask(static_cast<std::uint32_t>(j.get<long long>()));
        return;
    }
    if (j.is_array()) {
        // Bits gather in a local, so a bad layer late in the list leaves the field untouched. [0,
        // 8] gives 1 | 256 = 257, a repeated layer changes nothing and an empty list gives 0.
        std::uint32_t bits = 0;
        for (const Json& layer : j) {
            if (!layer.is_number_integer() || layer.get<long long>() < 0 || layer.get<long long>() > 31) {
                ctx.Error(path, "expected layer numbers from 0 to 31");
                return;
            }
            bits |= 1u << layer.get<int>();
        }
        out = LayerMask(bits);
        return;
    }
    ctx.Error(path, "expected a list of layers [0, 8] or the mask's bits as an integer");
}

namespace {

// One key: [time, value], [time, value, inSlope, outSlope] or {"time", "value", "inTangent", "outTangent"}.
bool ReadKey(const Json& j, Keyframe& key) {
    glm::vec2 tv;
    glm::vec4 full;
    if (FieldDetail::ReadFloats<2>(j, tv)) {
        key = {tv.x, tv.y, 0.0f, 0.0f};
        return true;
    }
    if (FieldDetail::ReadFloats<4>(j, full)) {
        key = {full.x, full.y, full.z, full.w};
        return true;
    }
    // Time and value are required, while a missing tangent keeps the Keyframe's initial value. A
    // failure can leave key partly filled; the curve's Read then drops its whole list.
    if (!j.is_object() || !j.contains("time") || !j.contains("value")) return false;
    for (const auto& [name, value] : j.items()) {
        if (!value.is_number()) return false;
        if (name == "time") key.time = value.get<float>();
        else if (name == "value") key.value = value.get<float>();
        else if (name == "inTangent") key.inTangent = value.get<float>();
        else if (name == "outTangent") key.outTangent = value.get<float>();
        else return false;
    }
    return true;
}

}  // namespace

void FieldTraits<Curve>::Read(const Json& j, Curve& out, LoadContext& ctx, const std::string& path) {
    constexpr const char* kKeyForm = "expected a key [time, value], [time, value, inSlope, outSlope] or {\"time\", \"value\", ...}";
    if (!j.is_array() && !j.is_object()) {
        return ctx.Error(path, "expected a list of keys, or {\"keys\": [...], \"preWrap\": ..., \"postWrap\": ...}");
    }
    // These start out describing the bare list and are redirected for the object form, so one loop
    // serves both and its errors name the right place.
    const Json* keys = &j;
    std::string keysPath = path;
    CurveWrap wraps[2] = {CurveWrap::Clamp, CurveWrap::Clamp};
    if (j.is_object()) {
        const char* wrapNames[2] = {"preWrap", "postWrap"};
        for (const auto& [name, value] : j.items()) {
            // Reported without returning, so the rest of the curve still loads; the other errors
            // in this function end the read.
            if (name != "keys" && name != wrapNames[0] && name != wrapNames[1]) ctx.Error(LoadContext::Join(path, name), "unknown field of a curve");
        }
        for (int w = 0; w < 2; ++w) {
            if (!j.contains(wrapNames[w])) continue;
            const Json& v = j[wrapNames[w]];
            if (!v.is_string() || !ParseCurveWrap(v.get<std::string>(), wraps[w])) {
                return ctx.Error(LoadContext::Join(path, wrapNames[w]), "expected Clamp, Loop or PingPong");
            }
        }
        if (!j.contains("keys") || !j["keys"].is_array()) return ctx.Error(LoadContext::Join(path, "keys"), "expected a list of keys");
        keys = &j["keys"];
        keysPath = LoadContext::Join(path, "keys");
    }
    std::vector<Keyframe> read(keys->size());
    for (std::size_t i = 0; i < keys->size(); ++i) {
        if (!ReadKey((*keys)[i], read[i])) return ctx.Error(LoadContext::Index(keysPath, i), kKeyForm);
    }
    out = Curve(std::move(read), wraps[0], wraps[1]);
}

// Four numbers per key match ReadKey's longer array form, which keeps the tangents. The bare list
// is enough when both ends clamp, since Read assumes that for it; other wraps need the object
// form.
Json FieldTraits<Curve>::Write(const Curve& c, const WriteContext&) {
    Json keys = Json::array();
    for (const Keyframe& k : c.Keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    if (c.PreWrap() == CurveWrap::Clamp && c.PostWrap() == CurveWrap::Clamp) return keys;
    return {{"keys", keys}, {"preWrap", ToString(c.PreWrap())}, {"postWrap", ToString(c.PostWrap())}};
}

void FieldTraits<ClassRef>::Read(const Json& j, ClassRef& out, LoadContext& ctx, const std::string& path) {
    if (j.is_null()) {
        out = ClassRef();
        return;
    }
    if (!j.is_string()) return ctx.Error(path, "expected a class name or null");
    const TypeInfo* type = TypeRegistry::Find(j.get<std::string>());
    // Returning before the assignment keeps the old reference; null is the form that clears it.
    if (type == nullptr) return ctx.Error(path, "unknown class '" + j.get<std::string>() + "'");
    out = ClassRef(type);
}

}  // namespace Engine
