/*
 * Builds a controller from JSON and looks up its states and parameters by name. Small readers
 * fetch one field each and throw BadData with the field's path when it is missing or of the wrong
 * type; FromJson catches that and turns it into a null result with an error text. Sections are
 * read in the order parameters, clips, states, transitions, because later ones refer by name to
 * earlier ones. State and clip names become indices on the way, so playback needs no search for
 * them.
 */
#include "Engine/Animation/AnimatorController.h"

#include <nlohmann/json.hpp>

namespace Engine {

AnimatorController::AnimatorController(std::string name) : Object(std::move(name)) {}

// The -1 for "not found" is also the any-state mark in Transition::from, so callers that fill that
// field must tell the two apart themselves.
int AnimatorController::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer goes into the parameters vector and is invalid once that vector grows.
const AnimatorController::Parameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const Parameter& p : parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

namespace {

// Thrown by the readers below and caught in FromJson, so it does not leave this file.
struct BadData {
    std::string message;
};

// Join("clips[0]", "name") gives "clips[0].name"; at the top level, with an empty path, just
// "name".
std::string Join(const std::string& path, const char* key) { return path.empty() ? std::string(key) : path + "." + key; }

// For required fields. A list item that is not an object, such as a bare 5, is reported as a
// missing field too. The result refers into obj and lives no longer than it.
const nlohmann::json& Field(const nlohmann::json& obj, const char* key, const std::string& path) {
    if (!obj.is_object() || !obj.contains(key)) throw BadData{Join(path, key) + ": missing"};
    return obj.at(key);
}

std::string String(const nlohmann::json& obj, const char* key, const std::string& path) {
    const auto& v = Field(obj, key, path);
    if (!v.is_string()) throw BadData{Join(path, key) + ": expected a string"};
    return v.get<std::string>();
}

// Booleans count as 1 or 0 so that a bool parameter can write "default": true. Only an absent key
// gives the fallback; an explicit null is an error.
float Number(const nlohmann::json& obj, const char* key, const std::string& path, float fallback) {
    if (!obj.contains(key)) return fallback;
    const auto& v = obj.at(key);
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    if (!v.is_number()) throw BadData{Join(path, key) + ": expected a number"};
    return v.get<float>();
}

// Strict, unlike Number: 1 or "true" is refused.
bool Bool(const nlohmann::json& obj, const char* key, const std::string& path, bool fallback) {
    if (!obj.contains(key)) return fallback;
    const auto& v = obj.at(key);
    if (!v.is_boolean()) throw BadData{Join(path, key) + ": expected true or false"};
    return v.get<bool>();
}

const nlohmann::json& List(const nlohmann::json& obj, const char* key, const std::string& path) {
    // Static, because a reference to it is returned; callers can then loop over an absent list
    // without a special case.
    static const nlohmann::json empty = nlohmann::json::array();
    if (!obj.contains(key)) return empty;
    const auto& v = obj.at(key);
    if (!v.is_array()) throw BadData{Join(path, key) + ": expected a list"};
    return v;
}

std::string At(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

AnimationClip ReadClip(const nlohmann::json& j, const std::string& path) {
    AnimationClip clip;
    clip.name = String(j, "name", path);
    clip.length = Number(j, "length", path, 1.0f);
    // Playback divides by the length, so zero must not get through. The negated test also refuses
    // NaN, which a plain <= 0 would let pass.
    if (!(clip.length > 0.0f)) throw BadData{path + ".length: must be greater than 0"};
    clip.loop = Bool(j, "loop", path, false);
    const auto& events = List(j, "events", path);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string p = path + "." + At("events", i);
        AnimationEvent e;
        e.time = Number(events[i], "time", p, 0.0f);
        e.functionName = String(events[i], "function", p);
        if (events[i].contains("string")) e.stringParameter = String(events[i], "string", p);
        e.floatParameter = Number(events[i], "float", p, 0.0f);
        // Read as a float and cut towards zero: 2.7 becomes 2.
        e.intParameter = static_cast<int>(Number(events[i], "int", p, 0.0f));
        // Both ends are allowed; an event exactly at the length is the case FireEvents treats
        // specially for clips that do not loop.
        if (e.time < 0.0f || e.time > clip.length) throw BadData{p + ".time: outside the clip's length"};
        clip.events.push_back(std::move(e));
    }
    const auto& curves = List(j, "curves", path);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const std::string p = path + "." + At("curves", i);
        AnimationClip::PropertyCurve c;
        if (curves[i].contains("path")) c.path = String(curves[i], "path", p);
        const std::string prop = String(curves[i], "property", p);
        if (!AnimationClip::ParseProperty(prop, c.property)) throw BadData{p + ".property: unknown property \"" + prop + "\""};
        const auto& curve = Field(curves[i], "curve", p);
        // Tested before the curve parser runs so that the error names the field.
        if (!curve.is_object()) throw BadData{p + ".curve: expected an object"};
        c.curve = Curve::FromJson(curve);
        clip.curves.push_back(std::move(c));
    }
    return clip;
}

}  // namespace

// Fills a controller that is handed out only when everything has been read; on a throw the
// unique_ptr frees the half-built one.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& data, std::string& error) {
    try {
        if (!data.is_object()) throw BadData{"expected an object"};
        auto c = std::make_unique<AnimatorController>(data.contains("name") ? String(data, "name", "") : "AnimatorController");
        const auto& params = List(data, "parameters", "");
        for (std::size_t i = 0; i < params.size(); ++i) {
            const std::string p = At("parameters", i);
            Parameter param;
            param.name = String(params[i], "name", p);
            const std::string type = String(params[i], "type", p);
            if (type == "bool") param.type = ParameterType::Bool;
            else if (type == "trigger") param.type = ParameterType::Trigger;
            else if (type == "float") param.type = ParameterType::Float;
            else if (type == "int") param.type = ParameterType::Int;
            else throw BadData{p + ".type: unknown type \"" + type + "\""};
            param.defaultValue = Number(params[i], "default", p, 0.0f);
            // Animators keep values by parameter name, so two of the same name would share one
            // value. The test comes before the push, or the parameter would find itself.
            if (c->FindParameter(param.name) != nullptr) throw BadData{p + ".name: duplicate parameter \"" + param.name + "\""};
            c->parameters.push_back(param);
        }
        const auto& clips = List(data, "clips", "");
        for (std::size_t i = 0; i < clips.size(); ++i) c->clips.push_back(ReadClip(clips[i], At("clips", i)));
        const auto& states = List(data, "states", "");
        // The default state is index 0 unless the data names another, so that index must exist.
        if (states.empty()) throw BadData{"states: at least one state is needed"};
        for (std::size_t i = 0; i < states.size(); ++i) {
            const std::string p = At("states", i);
            State s;
            s.name = String(states[i], "name", p);
            if (c->FindState(s.name) >= 0) throw BadData{p + ".name: duplicate state \"" + s.name + "\""};
            if (states[i].contains("clip")) {
                const std::string clip = String(states[i], "clip", p);
                // Clip names are not required to be unique, and the loop runs to the end: with two
                // clips of one name the last is used.
                for (std::size_t k = 0; k < c->clips.size(); ++k) {
                    if (c->clips[k].name == clip) s.clip = static_cast<int>(k);
                }
                // Still -1 means no clip matched. Without this error a misspelt name would pass as
                // an empty state, which is meant by leaving the key out.
                if (s.clip < 0) throw BadData{p + ".clip: unknown clip \"" + clip + "\""};
            }
            s.speed = Number(states[i], "speed", p, 1.0f);
            c->states.push_back(s);
        }
        if (data.contains("defaultState")) {
            const std::string name = String(data, "defaultState", "");
            // States must all be read by now, as the name is resolved against them.
            c->defaultState = c->FindState(name);
            if (c->defaultState < 0) throw BadData{"defaultState: unknown state \"" + name + "\""};
        }
        const auto& transitions = List(data, "transitions", "");
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const std::string p = At("transitions", i);
            Transition t;
            const std::string from = String(transitions[i], "from", p), to = String(transitions[i], "to", p);
            t.from = from == "*" ? -1 : c->FindState(from);
            // A misspelt state also gives -1; comparing the text with "*" keeps it from turning
            // into an any-state transition.
            if (from != "*" && t.from < 0) throw BadData{p + ".from: unknown state \"" + from + "\""};
            t.to = c->FindState(to);
            if (t.to < 0) throw BadData{p + ".to: unknown state \"" + to + "\""};
            t.hasExitTime = Bool(transitions[i], "hasExitTime", p, false);
            t.exitTime = Number(transitions[i], "exitTime", p, 1.0f);
            const auto& conditions = List(transitions[i], "conditions", p);
            for (std::size_t k = 0; k < conditions.size(); ++k) {
                const std::string cp = p + "." + At("conditions", k);
                Condition cond;
                cond.parameter = String(conditions[k], "parameter", cp);
                // Refused here because at run time Holds reads an unknown parameter as 0, so an
                // "ifNot" on a misspelt name would simply hold.
                if (c->FindParameter(cond.parameter) == nullptr) throw BadData{cp + ".parameter: unknown parameter \"" + cond.parameter + "\""};
                const std::string mode = String(conditions[k], "mode", cp);
                static const std::pair<const char*, ConditionMode> kModes[] = {
                    {"if", ConditionMode::If},         {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
                    {"less", ConditionMode::Less},     {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
                bool known = false;
                for (const auto& [n, m] : kModes) {
                    // Sets both the mode and the flag; the flag is needed because a Condition
                    // already starts with a valid mode, If.
                    if (mode == n) cond.mode = m, known = true;
                }
                if (!known) throw BadData{cp + ".mode: unknown mode \"" + mode + "\""};
                cond.threshold = Number(conditions[k], "threshold", cp, 0.0f);
                t.conditions.push_back(cond);
            }
            c->transitions.push_back(std::move(t));
        }
        // Drops any text left from an earlier call.
        error.clear();
        return c;
    } catch (const BadData& bad) {
        error = bad.message;
    } catch (const nlohmann::json::exception& e) {
        // Errors thrown by the JSON library itself carry its own wording, without the field path
        // built here.
        error = e.what();
    }
    return nullptr;
}

}  // namespace Engine
