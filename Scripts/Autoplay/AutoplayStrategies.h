#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Autoplay/AutoplayStrategy.h"

// Where strategies register, each from its own source file:
//   [[maybe_unused]] const bool kRegistered = AutoplayStrategies::RegisterForPhase(
//       "DiggingPhase", [] { return std::make_unique<DiggingStrategy>(); });
// A phase strategy is made fresh each time a phase of that class becomes current; openings run
// once per run, in registration order, before the phase strategies of the first level act.
class AutoplayStrategies {
public:
    using Factory = std::function<std::unique_ptr<AutoplayStrategy>()>;

    // The phase's class as content names it ("PoolFillingPhase"). Registering a class twice
    // keeps the first.
    static bool RegisterForPhase(const std::string& phaseClass, Factory factory);
    static bool RegisterOpening(Factory factory);

    // Null when no strategy plays the class: the bot then waits.
    static std::unique_ptr<AutoplayStrategy> ForPhase(const std::string& phaseClass);
    static std::vector<std::unique_ptr<AutoplayStrategy>> Openings();

private:
    struct Entry {
        std::string phaseClass;
        Factory factory;
    };
    static std::vector<Entry>& PhaseEntries();
    static std::vector<Factory>& OpeningEntries();
};
