#pragma once
#include <optional>
#include <string>

namespace Engine {
class Runtime;
}

namespace App {

// Watches for the phase named on the command line: due `delay` seconds of game time after it
// first became current.
class PhaseScreenshot {
public:
    PhaseScreenshot(std::string phaseName, double delay) : phaseName_(std::move(phaseName)), delay_(delay) {}

    bool IsDue(Engine::Runtime& runtime);
    bool HasSeenPhase() const { return firstCurrent_.has_value(); }
    const std::string& PhaseName() const { return phaseName_; }
    double Delay() const { return delay_; }

private:
    std::string phaseName_;
    double delay_;
    std::optional<double> firstCurrent_;
};

}  // namespace App
