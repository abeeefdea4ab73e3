#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Core/Object.h"

namespace Engine {

// A state machine in data: parameters with defaults, states playing clips, and transitions on
// parameter conditions (instant; optionally waiting for an exit time). Shared by the animators
// that use it; each animator keeps its own parameter values and state.
//
// JSON form (FromJson):
//   { "parameters": [ {"name": "Open", "type": "bool"|"trigger"|"float"|"int", "default": false} ],
//     "clips": [ {"name": "Idle", "length": 1.0, "loop": true,
//                 "events": [ {"time": 0.5, "function": "OnStep", "string": "", "float": 0, "int": 0} ],
//                 "curves": [ {"path": "", "property": "localPosition.y",
//                              "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 2}, ...]}} ] } ],
//     "states": [ {"name": "Idle", "clip": "Idle", "speed": 1.0} ],
//     "defaultState": "Idle",            (the first state when absent)
//     "transitions": [ {"from": "Idle" | "*", "to": "Open", "hasExitTime": false, "exitTime": 1.0,
//                       "conditions": [ {"parameter": "Open", "mode": "if"|"ifNot"|"greater"|"less"|"equals"|"notEqual",
//                                        "threshold": 0} ] } ] }
class AnimatorController : public Object {
public:
    enum class ParameterType { Bool, Trigger, Float, Int };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultValue = 0.0f;  // bools and triggers: 0 or 1
    };
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1;  // -1: from any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;  // normalised time of the source state
    };
    struct State {
        std::string name;
        int clip = -1;  // index into clips, -1 for an empty state
        float speed = 1.0f;
    };

    explicit AnimatorController(std::string name = "AnimatorController");

    std::vector<Parameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    int FindState(const std::string& name) const;
    const Parameter* FindParameter(const std::string& name) const;

    // Null with `error` naming the field ("states[1].clip: unknown clip \"Walk\"") on bad data.
    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& data, std::string& error);
};

}  // namespace Engine
