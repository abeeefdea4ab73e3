/*
 * Turns gestures into pointer events in two stages. The gesture methods only append small actions
 * to a queue, and Advance plays that queue from the front, changing position and down state as
 * actions run rather than when they are queued. The started flag and the elapsed time belong to
 * whichever action is at the front, so they must be reset when it ends or is dropped.
 */
#include "Scripts/Autoplay/AutoplayFinger.h"

#include <algorithm>

#include <glm/geometric.hpp>

void AutoplayFinger::Travel(glm::vec2 to) { actions_.push_back({Action::Kind::Travel, to, 0.0f, nullptr}); }

void AutoplayFinger::TapAt(glm::vec2 point, std::function<bool()> atArrival) {
    Travel(point);
    // The check sits between travel and press, so it judges the scene as the finger arrives, not
    // as it was when the tap was queued.
    if (atArrival) actions_.push_back({Action::Kind::Check, point, 0.0f, std::move(atArrival)});
    actions_.push_back({Action::Kind::Press, point, 0.0f, nullptr});
    actions_.push_back({Action::Kind::Hold, point, kTapHold, nullptr});
    actions_.push_back({Action::Kind::Release, point, 0.0f, nullptr});
}

void AutoplayFinger::Drag(const std::vector<glm::vec2>& path) {
    if (path.empty()) return;
    Travel(path.front());
    actions_.push_back({Action::Kind::Press, path.front(), 0.0f, nullptr});
    for (std::size_t i = 1; i < path.size(); ++i) Travel(path[i]);
    actions_.push_back({Action::Kind::Release, path.back(), 0.0f, nullptr});
}

void AutoplayFinger::PressAt(glm::vec2 point) {
    Travel(point);
    actions_.push_back({Action::Kind::Press, point, 0.0f, nullptr});
}

void AutoplayFinger::MoveTo(glm::vec2 point) { Travel(point); }

void AutoplayFinger::Lift() { actions_.push_back({Action::Kind::Release, position_, 0.0f, nullptr}); }

void AutoplayFinger::Wait(float seconds) { actions_.push_back({Action::Kind::Hold, position_, seconds, nullptr}); }

void AutoplayFinger::Cancel() {
    actions_.clear();
    // The flag belonged to the dropped action; left set, the next travel would skip its setup and
    // run with a duration of zero.
    started_ = false;
    if (down_) actions_.push_back({Action::Kind::Release, position_, 0.0f, nullptr});
}

void AutoplayFinger::Advance(float dt, std::vector<Engine::PointerEvent>& out) {
    // Instant steps (checks, presses, releases) run in the same frame as the step before them
    // ends; each frame sends at most one position event and one press change.
    bool pressedThisFrame = false;
    while (!actions_.empty()) {
        Action& a = actions_.front();
        switch (a.kind) {
            case Action::Kind::Travel: {
                if (!started_) {
                    started_ = true;
                    travelFrom_ = position_;
                    elapsed_ = 0.0f;
                    const float distance = glm::length(a.target - travelFrom_);
                    // At 2400 pixels per second, 1200 pixels take 0.5 s, while 100 pixels would
                    // take about 0.04 s and are raised to 0.12 s.
                    a.seconds = std::max(kMinTravel, distance / kSpeed);
                }
                elapsed_ += dt;
                const float t = std::min(1.0f, elapsed_ / a.seconds);
                position_ = travelFrom_ + (a.target - travelFrom_) * t;
                out.push_back({down_ ? Engine::PointerEventType::Move : Engine::PointerEventType::Hover, kFingerId, position_});
                if (t < 1.0f) return;
                started_ = false;
                actions_.pop_front();
                // Arrival ends this call, so a check or press queued behind the travel plays on
                // the next Advance.
                return;
            }
            case Action::Kind::Hold:
                if (!started_) {
                    started_ = true;
                    elapsed_ = 0.0f;
                }
                // Time counts from the frame that started the hold. After a press with dt 0.05, a
                // tap's 0.08 s hold reaches 0.05, then 0.10, and the release goes out in the third
                // frame.
                elapsed_ += dt;
                if (elapsed_ < a.seconds) return;
                started_ = false;
                actions_.pop_front();
                return;
            case Action::Kind::Check: {
                const bool go = a.check();
                actions_.pop_front();
                // A Wait queued straight after the tap is dropped too, since dropping stops only
                // at the next travel.
                if (!go) {
                    // Drop the press that depended on it.
                    while (!actions_.empty() && actions_.front().kind != Action::Kind::Travel) actions_.pop_front();
                }
                continue;
            }
            case Action::Kind::Press:
                if (pressedThisFrame) return;
                position_ = a.target;
                out.push_back({Engine::PointerEventType::Down, kFingerId, position_});
                down_ = true;
                pressedThisFrame = true;
                actions_.pop_front();
                continue;
            case Action::Kind::Release:
                // Already up (a gesture released it before a queued lift): nothing to send.
                if (!down_) {
                    actions_.pop_front();
                    continue;
                }
                // The release stays queued for the next frame, so a one-point drag still sends its
                // down and up in separate frames.
                if (pressedThisFrame) return;
                out.push_back({Engine::PointerEventType::Up, kFingerId, position_});
                down_ = false;
                pressedThisFrame = true;
                actions_.pop_front();
                continue;
        }
    }
}
