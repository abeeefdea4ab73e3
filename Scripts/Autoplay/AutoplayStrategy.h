#pragma once
#include <string>

class AutoplayContext;

// How the bot plays one kind of phase (or, for an opening, a one-off task in the first level).
// Step runs once a frame while it is in charge; it gives the finger gestures through the
// context and never calls game code.
class AutoplayStrategy {
public:
    virtual ~AutoplayStrategy() = default;
    virtual std::string Name() const = 0;
    virtual void Step(AutoplayContext& context) = 0;
    // Openings end; phase strategies run until their phase changes.
    virtual bool IsDone() const { return false; }
};
