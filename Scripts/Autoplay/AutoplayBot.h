#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Input/InputSource.h"
#include "Engine/Math/Random.h"
#include "Scripts/Autoplay/AutoplayContext.h"
#include "Scripts/Autoplay/AutoplayFinger.h"
#include "Scripts/Autoplay/AutoplayStrategy.h"

namespace Engine {
class Input;
class Runtime;
}  // namespace Engine
namespace Ombrix::Corvel::Levels {
class BasePhase;
}

// Plays the game with the taps a player makes: each frame it looks at the current phase,
// lets the strategy registered for the phase's class move a synthetic finger, and feeds the
// finger's events to the input service like any other input source. It logs
// "Autoplay: <phase> with <strategy>" as a phase starts, "Autoplay: <phase> done in <s> s" as
// it ends, and fails once a phase has run longer than the timeout.
class AutoplayBot : public Engine::InputSource {
public:
    static constexpr const char* kWaiting = "waiting";

    AutoplayBot(Engine::Runtime& runtime, std::uint64_t seed, double timeoutSeconds);
    ~AutoplayBot() override;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    void Pump(Engine::Input& input) override;

    // A phase ran past the timeout ("did not complete within" was logged).
    bool HasFailed() const { return failed_; }
    const std::string& CurrentStrategyName() const { return strategyName_; }
    // Phases that became current while the bot played, and the presses (taps and drags) it made.
    int PhasesSeen() const { return phasesSeen_; }
    int Gestures() const { return gestures_; }

private:
    void OnPhaseChanged(Ombrix::Corvel::Levels::BasePhase* phase, double now);
    Ombrix::Corvel::Levels::BasePhase* FindCurrentPhase();

    Engine::Runtime& runtime_;
    Engine::Input& input_;
    Engine::Random random_;
    double timeout_;
    AutoplayFinger finger_;
    AutoplayContext context_;
    Engine::Ref<Engine::Object> controller_;
    Engine::Ref<Engine::Object> phase_;
    std::string phaseName_;
    double phaseStart_ = 0.0;
    std::unique_ptr<AutoplayStrategy> strategy_;
    std::string strategyName_;
    std::vector<std::unique_ptr<AutoplayStrategy>> openings_;
    bool openingsTaken_ = false;
    bool failed_ = false;
    int phasesSeen_ = 0;
    int gestures_ = 0;
    std::vector<Engine::PointerEvent> events_;
};
