#pragma once
#include <deque>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Input/PointerEvent.h"

// The bot's synthetic finger: a queue of gestures played at a person's speed, one event per
// frame at most, as screen-pixel pointer events for the input service.
class AutoplayFinger {
public:
    static constexpr float kSpeed = 2400.0f;        // pixels per second while travelling
    static constexpr float kMinTravel = 0.12f;      // seconds, however short the way
    static constexpr float kTapHold = 0.08f;        // seconds between down and up
    static constexpr int kFingerId = 0;

    // Travels to the point (lifted), then runs `atArrival`: true presses there, false skips
    // the press (whatever the bot expected has changed).
    void TapAt(glm::vec2 point, std::function<bool()> atArrival = nullptr);
    // Presses at the first point and drags through the others at a person's speed.
    void Drag(const std::vector<glm::vec2>& path);
    void Wait(float seconds);
    // Travels (lifted) to the point and presses there, keeping the finger down.
    void PressAt(glm::vec2 point);
    // Moves the held finger to the point at a person's speed.
    void MoveTo(glm::vec2 point);
    // Lifts the finger once the gestures before have played (nothing when it is already up).
    void Lift();
    // Drops the gestures not yet played; a finger that is down comes up where it is.
    void Cancel();

    bool IsIdle() const { return actions_.empty(); }
    bool IsDown() const { return down_; }
    glm::vec2 Position() const { return position_; }

    // Advances by `dt` seconds and appends the events of this frame.
    void Advance(float dt, std::vector<Engine::PointerEvent>& out);

private:
    struct Action {
        enum class Kind { Travel, Press, Release, Hold, Check } kind;
        glm::vec2 target{0.0f};
        float seconds = 0.0f;
        std::function<bool()> check;
    };
    void Travel(glm::vec2 to);

    std::deque<Action> actions_;
    glm::vec2 position_{540.0f, 300.0f};
    glm::vec2 travelFrom_{0.0f};
    float elapsed_ = 0.0f;
    bool started_ = false;
    bool down_ = false;
};
