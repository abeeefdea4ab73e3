#include "Engine/Content/FieldTraits.h"

#include <cstdlib>

namespace Engine {

bool FieldDetail::ReadHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const std::string pair = text.substr(1 + i * 2, 2);
        char* end = nullptr;
        const long v = std::strtol(pair.c_str(), &end, 16);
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
        out = glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
    } else if (j.is_object() && j.size() == 1 && j.contains("Euler") && FieldDetail::ReadFloats<3>(j["Euler"], euler)) {
        out = glm::quat(glm::radians(euler));
    } else {
        ctx.Error(path, "expected a rotation [x, y, z, w] or {\"Euler\": [x, y, z]} in degrees");
    }
}

void FieldTraits<Color>::Read(const Json& j, Color& out, LoadContext& ctx, const std::string& path) {
    glm::vec3 rgb;
    glm::vec4 rgba;
    if (FieldDetail::ReadFloats<3>(j, rgb)) {
        out = Color(rgb.x, rgb.y, rgb.z, 1.0f);
    } else if (FieldDetail::ReadFloats<4>(j, rgba)) {
        out = Color(rgba);
    } else if (!(j.is_string() && FieldDetail::ReadHexColor(j.get<std::string>(), out))) {
        ctx.Error(path, "expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    }
}

void FieldTraits<AnimationCurve>::Read(const Json& j, AnimationCurve& out, LoadContext& ctx, const std::string& path) {
    if (!j.is_array()) return ctx.Error(path, "expected a list of keys [time, value] or [time, value, inSlope, outSlope]");
    std::vector<AnimationCurve::Key> keys;
    for (std::size_t i = 0; i < j.size(); ++i) {
        glm::vec2 tv;
        glm::vec4 full;
        if (FieldDetail::ReadFloats<2>(j[i], tv)) {
            keys.push_back({tv.x, tv.y, 0.0f, 0.0f});
        } else if (FieldDetail::ReadFloats<4>(j[i], full)) {
            keys.push_back({full.x, full.y, full.z, full.w});
        } else {
            return ctx.Error(LoadContext::Index(path, i), "expected a key [time, value] or [time, value, inSlope, outSlope]");
        }
    }
    out = AnimationCurve(std::move(keys));
}

Json FieldTraits<AnimationCurve>::Write(const AnimationCurve& c, const WriteContext&) {
    Json a = Json::array();
    for (const auto& k : c.Keys()) a.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return a;
}

void FieldTraits<ClassRef>::Read(const Json& j, ClassRef& out, LoadContext& ctx, const std::string& path) {
    if (j.is_null()) {
        out = ClassRef();
        return;
    }
    if (!j.is_string()) return ctx.Error(path, "expected a class name or null");
    const TypeInfo* type = TypeRegistry::Find(j.get<std::string>());
    if (type == nullptr) return ctx.Error(path, "unknown class '" + j.get<std::string>() + "'");
    out = ClassRef(type);
}

}  // namespace Engine
