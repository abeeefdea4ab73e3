/*
 * Builds a script of pointer input as one list of event frames, and converts it to and from JSON.
 * Builder calls append to the end of that list, while held_ tracks which fingers are down there,
 * so Press, Drag and Release can refuse an impossible order. Parsing runs the JSON steps through
 * the same builder calls, so files meet the same checks as code. ToJson works from the finished
 * frames: it writes event, wait and focus steps, and a drag comes back as its single moves. Load
 * and Save add file access and report failures as text.
 */
#include "Engine/Input/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Content/JsonText.h"

namespace Engine {

using nlohmann::json;

InputScript& InputScript::Press(glm::vec2 at, int finger) {
    if (held_.count(finger)) throw std::logic_error("input script: finger " + std::to_string(finger) + " is already down");
    held_[finger] = at;
    frames_.push_back({{PointerEventType::Down, finger, at}});
    return *this;
}

InputScript& InputScript::Drag(const std::vector<glm::vec2>& path, int frames, int finger) {
    if (!held_.count(finger)) throw std::logic_error("input script: drag needs finger " + std::to_string(finger) + " down");
    if (path.empty()) throw std::logic_error("input script: drag needs at least one point");
    if (frames < 1) throw std::logic_error("input script: drag needs at least one frame");
    // along[i] is the path length up to point i, so a frame's share of the total can be found by
    // distance. For (0,0), (10,0), (10,30) in 4 frames it holds 0, 10, 40; the frames lie at 10,
    // 20 and 30, giving (10,0), (10,10) and (10,20), and then the end (10,30).
    std::vector<float> along{0.0f};
    for (std::size_t i = 1; i < path.size(); ++i) along.push_back(along.back() + glm::distance(path[i - 1], path[i]));
    const float total = along.back();
    for (int f = 1; f <= frames; ++f) {
        // The last frame takes the end point as it is, free of rounding. A path without length,
        // such as a single point, repeats that point for each frame.
        glm::vec2 p = path.back();
        if (total > 0.0f && f < frames) {
            const float d = total * static_cast<float>(f) / static_cast<float>(frames);
            // Finds the segment that holds d; the bound keeps i on the last segment if rounding
            // puts d past the end.
            std::size_t i = 1;
            while (i + 1 < path.size() && along[i] < d) ++i;
            const float seg = along[i] - along[i - 1];
            p = seg > 0.0f ? path[i - 1] + (path[i] - path[i - 1]) * ((d - along[i - 1]) / seg) : path[i];
        }
        frames_.push_back({{PointerEventType::Move, finger, p}});
        // Keeps the finger's place current, since Release reports its Up event there.
        held_[finger] = p;
    }
    return *this;
}

InputScript& InputScript::Release(int finger) {
    auto it = held_.find(finger);
    if (it == held_.end()) throw std::logic_error("input script: finger " + std::to_string(finger) + " is not down");
    frames_.push_back({{PointerEventType::Up, finger, it->second}});
    held_.erase(it);
    return *this;
}

InputScript& InputScript::Tap(glm::vec2 at, int finger) { return Press(at, finger).Release(finger); }

InputScript& InputScript::Wait(int frames) {
    for (int i = 0; i < frames; ++i) frames_.emplace_back();
    return *this;
}

InputScript& InputScript::AddFrame(Frame events) {
    // Raw events are taken as they come, without the checks of Press or Release: a second Down
    // just moves the finger, and an Up for a finger that is not down changes nothing here. held_
    // still follows them, so builder calls can continue after the frame.
    for (const PointerEvent& e : events) {
        if (e.type == PointerEventType::Down) held_[e.fingerId] = e.position;
        else if (e.type == PointerEventType::Move && held_.count(e.fingerId)) held_[e.fingerId] = e.position;
        else if (e.type == PointerEventType::Up || e.type == PointerEventType::Cancel) held_.erase(e.fingerId);
    }
    frames_.push_back(std::move(events));
    return *this;
}

InputScript& InputScript::Focus(bool focused) {
    // FrameCount() is the index the new frame is about to get, so this has to come before the
    // append: after 3 frames the key is 3.
    focus_[FrameCount()] = focused;
    frames_.emplace_back();
    return *this;
}

std::optional<bool> InputScript::FocusAt(int index) const {
    const auto it = focus_.find(index);
    if (it == focus_.end()) return std::nullopt;
    return it->second;
}

json InputScript::ToJson() const {
    json steps = json::array();
    int waiting = 0;
    // Writes the run of empty frames so far as a single wait step; it must run before another step
    // is added or the order would change.
    auto flushWait = [&] {
        if (waiting > 0) steps.push_back({{"wait", waiting}});
        waiting = 0;
    };
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        if (const auto focus = FocusAt(static_cast<int>(i))) {
            flushWait();
            steps.push_back({{"focus", *focus}});
            continue;
        }
        if (f.empty()) {
            ++waiting;
            continue;
        }
        flushWait();
        json events = json::array();
        for (const PointerEvent& e : f)
            events.push_back({{"type", ToString(e.type)}, {"finger", e.fingerId}, {"at", {e.position.x, e.position.y}}});
        steps.push_back({{"events", events}});
    }
    // Idle frames at the end have no later step to flush them.
    flushWait();
    json out = {{"steps", steps}};
    if (screenSize) out["screen"] = {screenSize->x, screenSize->y};
    if (safeArea) out["safeArea"] = {safeArea->x, safeArea->y, safeArea->width, safeArea->height};
    return out;
}

namespace {

// Derives from runtime_error, not logic_error, so it passes the inner handler in ParseInputScript
// and reaches the outer one with its text intact.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<float> Numbers(const json& j, std::size_t count, const std::string& where) {
    if (!j.is_array() || j.size() != count)
        throw ParseError(where + " must be an array of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const json& v : j) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) throw ParseError(where + " must be an array of " + std::to_string(count) + " numbers");
        out.push_back(v.get<float>());
    }
    return out;
}

glm::vec2 Point(const json& j, const std::string& where) {
    auto n = Numbers(j, 2, where);
    return {n[0], n[1]};
}

int WholeNumber(const json& j, const std::string& where, int minimum) {
    // The range is tested as long long, before the value is narrowed to int. A number written as
    // 3.0 is a float to the JSON library and is refused.
    if (!j.is_number_integer() || j.get<long long>() < minimum || j.get<long long>() > 1000000)
        throw ParseError(where + " must be a whole number from " + std::to_string(minimum) + " to 1000000");
    return j.get<int>();
}

void ParseStep(InputScript& script, const json& step, const std::string& where) {
    if (!step.is_object()) throw ParseError(where + " must be an object");
    // A const json object must not be indexed with a key it lacks, so contains() comes first here
    // and below.
    const int finger = step.contains("finger") ? WholeNumber(step["finger"], where + ".finger", 0) : 0;
    // The first key found in this order decides the step, and further action keys in it are
    // ignored. For release only the key's presence counts.
    if (step.contains("press")) {
        script.Press(Point(step["press"], where + ".press"), finger);
    } else if (step.contains("tap")) {
        script.Tap(Point(step["tap"], where + ".tap"), finger);
    } else if (step.contains("drag")) {
        const json& path = step["drag"];
        if (!path.is_array() || path.empty()) throw ParseError(where + ".drag must be a non-empty array of points");
        std::vector<glm::vec2> points;
        for (std::size_t i = 0; i < path.size(); ++i) points.push_back(Point(path[i], where + ".drag[" + std::to_string(i) + "]"));
        if (!step.contains("frames")) throw ParseError(where + ".frames is missing");
        script.Drag(points, WholeNumber(step["frames"], where + ".frames", 1), finger);
    } else if (step.contains("release")) {
        script.Release(finger);
    } else if (step.contains("wait")) {
        script.Wait(WholeNumber(step["wait"], where + ".wait", 0));
    } else if (step.contains("focus")) {
        if (!step["focus"].is_boolean()) throw ParseError(where + ".focus must be true or false");
        script.Focus(step["focus"].get<bool>());
    } else if (step.contains("events")) {
        const json& events = step["events"];
        if (!events.is_array()) throw ParseError(where + ".events must be an array");
        InputScript::Frame frame;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string at = where + ".events[" + std::to_string(i) + "]";
            const json& e = events[i];
            if (!e.is_object() || !e.contains("type") || !e["type"].is_string()) throw ParseError(at + ".type is missing");
            PointerEvent pe;
            if (!ParsePointerEventType(e["type"].get<std::string>().c_str(), pe.type))
                throw ParseError(at + ".type '" + e["type"].get<std::string>() + "' is not down, move, up, cancel or hover");
            pe.fingerId = e.contains("finger") ? WholeNumber(e["finger"], at + ".finger", 0) : 0;
            if (!e.contains("at")) throw ParseError(at + ".at is missing");
            pe.position = Point(e["at"], at + ".at");
            frame.push_back(pe);
        }
        script.AddFrame(std::move(frame));
    } else {
        throw ParseError(where + " has none of press, tap, drag, release, wait, events, focus");
    }
}

}  // namespace

std::optional<InputScript> ParseInputScript(const json& j, std::string& error) {
    InputScript script;
    try {
        if (!j.is_object()) throw ParseError("the script must be a JSON object");
        if (j.contains("screen")) {
            glm::vec2 s = Point(j["screen"], "screen");
            if (!(s.x > 0 && s.y > 0)) throw ParseError("screen must be a positive size");
            script.screenSize = s;
        }
        if (j.contains("safeArea")) {
            auto n = Numbers(j["safeArea"], 4, "safeArea");
            script.safeArea = Rect(n[0], n[1], n[2], n[3]);
        }
        if (!j.contains("steps") || !j["steps"].is_array()) throw ParseError("steps must be an array");
        const json& steps = j["steps"];
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string where = "steps[" + std::to_string(i) + "]";
            try {
                ParseStep(script, steps[i], where);
            } catch (const std::logic_error& e) {
                // The builder's own checks (finger not down, ...), named by step.
                std::string what = e.what();
                const std::string prefix = "input script: ";
                // Swaps the builder's general prefix for the step: a release without a press as
                // the third step reads "steps[2]: finger 0 is not down".
                if (what.rfind(prefix, 0) == 0) what = what.substr(prefix.size());
                throw ParseError(where + ": " + what);
            }
        }
    } catch (const ParseError& e) {
        error = e.what();
        return std::nullopt;
    }
    return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open input script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    json j = JsonText::Parse<json>(text.str(), why);
    if (j.is_discarded()) {
        // Only this exact reason is reworded; other reasons are appended as they are, so the text
        // has to match the parser's.
        error = "input script " + path + (why == "does not parse as JSON" ? " is not valid JSON" : " " + why);
        return std::nullopt;
    }
    auto script = ParseInputScript(j, why);
    if (!script) error = "input script " + path + ": " + why;
    return script;
}

bool SaveInputScript(const InputScript& script, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::trunc);
    out << script.ToJson().dump(1) << '\n';
    // Closing first brings out errors of the final flush, which the test below would otherwise
    // miss.
    out.close();
    if (!out) {
        error = "cannot write input script " + path;
        return false;
    }
    return true;
}

}  // namespace Engine
